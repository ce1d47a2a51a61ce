#pragma once

#include <glm/vec3.hpp>

#include "gluebound/ui/ScreenTutorial.h"

namespace gluebound {

/// The hand slides back and forth along `axis`, `amplitude` canvas units either side.
/// Registered as "ScreenTutorialSlide".
class ScreenTutorialSlide : public ScreenTutorial {
public:
  ScreenTutorialSlide() { message = "Slide to MOVE"; }

  glm::vec3 axis{1, 0, 0};
  float speed = 3;
  float amplitude = 100;

protected:
  glm::vec2 HandAt(float time, float deltaTime) override;
};

}  // namespace gluebound
