#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gb {

class Engine;

/// Draws every canvas of `engine` into the current Dear ImGui frame, behind its windows (the
/// stats panel and the ad overlay stay on top). Lays the canvases out once more first, so what
/// the frame's handlers changed after the pointer pass shows at once.
void DrawCanvases(Engine& engine);

/// Where the draw pass finds the picture of a `UiImage` with `picture` set: the draw back end's
/// texture of that file under the asset root, as Dear ImGui names textures (0: none, the image
/// draws its plain colour). Set by whoever owns the back end; empty (the default) draws none.
void SetInterfacePictures(std::function<std::uintptr_t(const std::string& path)> lookup);

}  // namespace gb
