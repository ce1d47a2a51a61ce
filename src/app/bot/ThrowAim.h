#pragma once

#include <glm/glm.hpp>

namespace gb {
class Camera;
}  // namespace gb

namespace gluebound {

class LevelController;
class TapeConfig;

/// What the aim needs to know about the tapes a level controller takes.
struct AimedTape {
  /// The controller's `visualTapeDepth`: the plane the pointer meets.
  float visualTapeDepth = 10;
  /// The tape's node spacing and longest length (`TapeConfig::VertexOffset`, `MaxWidth`).
  float vertexOffset = 0.3f;
  float maxWidth = 8;
  /// The length of tape to drag out, in world units (clamped as the tape clamps it).
  float length = 1.05f;

  static AimedTape Of(const LevelController& level, const TapeConfig& config, float length = 1.05f);
};

/// One throw by the pointer: press at `press`, move to `release` in the next frame, hold there
/// until `frames` frames have passed since the press, and release in that last frame. Screen
/// pixels, origin at the bottom left.
struct PointerGesture {
  glm::vec2 press{0.0f};
  glm::vec2 release{0.0f};
  int frames = 3;
};

/// The gesture whose throw flies through `target`: a drag straight to the right (the tape stays
/// level), pressed so that the tape's middle, the point the level controller throws the tape
/// through, lies on the camera's ray through `target`. The throw ray then passes through
/// `target` whatever its depth. Only the camera's pose and the screen size are read; nothing
/// moves.
PointerGesture AimThrowAt(const gb::Camera& camera, const glm::vec3& target, const AimedTape& tape);

}  // namespace gluebound
