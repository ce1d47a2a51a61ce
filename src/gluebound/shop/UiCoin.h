#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace gluebound {

/// A coin picture that turns once when first enabled: by `Angle` degrees around its local axes,
/// added to its rotation, over `Duration` seconds. Registered as "UiCoin".
class UiCoin : public gb::Component {
public:
  glm::vec3 Angle{0.0f};
  float Duration = 0.2f;

  void Start() override;
};

}  // namespace gluebound
