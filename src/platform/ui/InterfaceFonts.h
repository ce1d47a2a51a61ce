#pragma once

namespace gb {

/// Adds the interface's TTF faces (regular and bold) to Dear ImGui's font atlas. Call once,
/// after the context is made and before the atlas is built (the overlay does). Looks in the
/// build's `assets/fonts` next to the executable, then in the system's font folder; without
/// either the interface draws with Dear ImGui's own font and says so in one log line.
void LoadInterfaceFonts();

}  // namespace gb
