#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

namespace gb {
class UiRect;
}

namespace gluebound {

/// A tutorial hand that shows a drag, for ever: it waits, slides to `end`, waits, fades out,
/// waits `repeatDelay` and starts again where it began, fully visible. It moves its own
/// `UiRect` and fades its own `UiImage`. Registered as "HandAnimation".
class HandAnimation : public gb::Component {
public:
  gb::Ref<gb::UiRect> end;   ///< the element whose position the hand slides to
  float moveDuration = 1.0f;  ///< seconds
  float repeatDelay = 1.0f;   ///< seconds between the fade and the next slide

  void Start() override;

  const gb::Sequence& sequence() const { return _sequence; }

private:
  // The slide's goal in the hand's own layout units: the way from its start to `end` on screen.
  void MeasureGoal();

  gb::Sequence _sequence;
  glm::vec2 _startPosition{0.0f};
  glm::vec2 _goal{0.0f};
};

}  // namespace gluebound
