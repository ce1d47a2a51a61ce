#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace gluebound {

/// Turns its object by `Speed` degrees per second about its own axes. Registered as "Rotate".
class Rotate : public gb::Component {
public:
  glm::vec3 Speed{0.0f};

  void Update() override;
};

}  // namespace gluebound
