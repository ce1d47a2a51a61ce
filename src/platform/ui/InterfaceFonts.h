#pragma once

#include <filesystem>
#include <span>

#include "platform/ui/FontFile.h"

namespace gb {

/// Adds the interface's TTF faces (regular and bold) to Dear ImGui's font atlas. Call once,
/// after the context is made and before the atlas is built (the overlay does). Looks in the
/// build's `assets/fonts` next to the executable, then in the system's font folder; without
/// either the interface draws with Dear ImGui's own font and says so in one log line.
void LoadInterfaceFonts();
/// The same from `folder`. A face whose file is missing, unreadable or not a font it can draw
/// is left out with one error line naming the file (the interface then draws with Dear ImGui's
/// own font, or without bold).
void LoadInterfaceFonts(const std::filesystem::path& folder);

/// The code points the interface's faces are built for.
std::span<const CodepointRange> InterfaceFontRanges();

}  // namespace gb
