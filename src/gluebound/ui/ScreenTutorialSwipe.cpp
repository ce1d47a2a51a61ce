#include "gluebound/ui/ScreenTutorialSwipe.h"

#include <glm/common.hpp>

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ScreenTutorialSwipe>("ScreenTutorialSwipe")
                            .Base<ScreenTutorial>()
                            .Field("direction", &ScreenTutorialSwipe::direction)
                            .Field("amplitude", &ScreenTutorialSwipe::amplitude)
                            .Field("duration", &ScreenTutorialSwipe::duration, 0.0, 3600.0)
                            .Field("delay", &ScreenTutorialSwipe::delay, 0.0, 3600.0);
}  // namespace

void ScreenTutorialSwipe::Begin(glm::vec2& start) {
  // The swipe runs through where the hand was placed: from half a swipe before it.
  start -= glm::vec2(direction) * amplitude * 0.5f;
}

glm::vec2 ScreenTutorialSwipe::HandAt(float, float deltaTime) {
  _countdown += deltaTime;
  if (_countdown >= delay + duration) {
    // The hand stays put this frame and starts the next swipe from the start next frame.
    _countdown = 0;
  } else if (_countdown <= duration) {
    const float t = duration > 0 ? _countdown / duration : 1.0f;
    _offset = glm::vec2(direction) * amplitude * glm::smoothstep(0.0f, 1.0f, t);
  }
  return _offset;
}

}  // namespace gluebound
