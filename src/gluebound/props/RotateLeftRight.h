#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace gluebound {

/// Swings its body (through physics moves) between its start rotation and the Euler angles
/// `rotation`, `duration` seconds each way, for ever. A `duration` not above 0 stays put.
/// Without a rigid body it does nothing. Registered as "RotateLeftRight".
class RotateLeftRight : public gb::Component {
public:
  float duration = 2;
  glm::vec3 rotation{0.0f};  ///< degrees, world
  gb::Ease easing = gb::Ease::InOutSine;

  void Start() override;
  void OnDestroy() override;
};

}  // namespace gluebound
