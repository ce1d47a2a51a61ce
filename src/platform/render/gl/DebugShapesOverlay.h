#pragma once

namespace gb {

class Engine;

/// Draws the frame's `DebugShapes` of `engine` as seen by its main camera, onto Dear ImGui's
/// background layer of the frame being built (under the interface). Spheres become circles of
/// their projected radius; shapes behind the camera are left out.
void DrawDebugShapes(Engine& engine);

}  // namespace gb
