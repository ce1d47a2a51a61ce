#pragma once

#include <glm/vec3.hpp>

#include "gluebound/ui/ScreenTutorial.h"

namespace gluebound {

/// The hand draws a figure eight `radius` canvas units wide either side. Registered as
/// "ScreenTutorialSwerve".
class ScreenTutorialSwerve : public ScreenTutorial {
public:
  ScreenTutorialSwerve() { message = "Slide to MOVE"; }

  float radius = 100;
  float speed = 1;

protected:
  glm::vec2 HandAt(float time, float deltaTime) override;
};

}  // namespace gluebound
