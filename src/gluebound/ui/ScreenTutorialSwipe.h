#pragma once

#include <glm/vec3.hpp>

#include "gluebound/ui/ScreenTutorial.h"

namespace gluebound {

/// The hand swipes `amplitude` canvas units along `direction` in `duration` seconds (smoothly),
/// rests `delay` seconds at the end and starts again. Registered as "ScreenTutorialSwipe".
class ScreenTutorialSwipe : public ScreenTutorial {
public:
  ScreenTutorialSwipe() { message = "Swipe to MOVE"; }

  glm::vec3 direction{1, 0, 0};
  float amplitude = 100;
  float duration = 0.5f;  ///< seconds of one swipe
  float delay = 1;        ///< seconds of rest after it

protected:
  void Begin(glm::vec2& start) override;
  glm::vec2 HandAt(float time, float deltaTime) override;

private:
  float _countdown = 0;
  glm::vec2 _offset{0.0f};  // where the hand rests, from the start
};

}  // namespace gluebound
