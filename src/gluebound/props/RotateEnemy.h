#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gluebound {

class Enemy;

/// A turntable that stops for good at the first death among `enemies`: turns by `speed` degrees
/// per second about its own axes until then. Registered as "RotateEnemy".
class RotateEnemy : public gb::Component {
public:
  glm::vec3 speed{0.0f};
  std::vector<gb::Ref<Enemy>> enemies;

  void Update() override;
};

}  // namespace gluebound
