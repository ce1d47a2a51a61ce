#pragma once

namespace gb {

class Engine;

/// Draws every canvas of `engine` into the current Dear ImGui frame, behind its windows (the
/// stats panel and the ad overlay stay on top). Lays the canvases out once more first, so what
/// the frame's handlers changed after the pointer pass shows at once.
void DrawCanvases(Engine& engine);

}  // namespace gb
