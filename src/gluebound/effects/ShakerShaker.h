#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace gluebound {

/// Jitters the rotation of the object it sits on (the camera rig) by a trauma that decays over
/// time; one per scene, found by type by whoever shakes it (the player's death, explosions, the
/// boss running away). The jitter grows with trauma ^ `traumaExponent`, so small knocks stay
/// small, and follows smooth noise rather than random jumps, so it reads as a shake and not as a
/// glitch. Registered as "ShakerShaker".
class ShakerShaker : public gb::Component {
public:
  glm::vec3 maximumAngularShake{15.0f, 15.0f, 15.0f};  ///< degrees about x, y and z at full trauma
  float frequency = 25.0f;                             ///< noise samples per second
  float traumaExponent = 1.0f;
  float recoverySpeed = 1.0f;  ///< trauma lost per second

  /// Adds `stress` to the trauma, which stays within [0, 1].
  void InduceStress(float stress);
  float trauma() const { return _trauma; }

  void Awake() override;
  /// After every update of the frame, so it shakes whatever pose the rig was given this frame.
  void LateUpdate() override;

private:
  friend struct ShakerShakerFields;
  float _trauma = 0;
  glm::quat _startRotation{1, 0, 0, 0};
};

}  // namespace gluebound
