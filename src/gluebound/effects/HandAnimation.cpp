/*
 * Builds one endless sequence in `Start`, which the tween system then plays without any update
 * here. The slide reads `_startPosition`, stored while building, and `_goal`, which `MeasureGoal`
 * fills in just before the slide. A missing rectangle or image is replaced by a wait of the same
 * length, so the rhythm holds.
 */
#include "gluebound/effects/HandAnimation.h"

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<HandAnimation>("HandAnimation")
                            .Field("end", &HandAnimation::end)
                            .Field("moveDuration", &HandAnimation::moveDuration, 0, 3600)
                            .Field("repeatDelay", &HandAnimation::repeatDelay, 0, 3600);

constexpr float kPause = 0.2f;
constexpr float kFadeSeconds = 0.3f;

// The pivot is a fraction of the rectangle: min (100, 50), size (40, 20) and pivot (0.5, 0.5) give
// (120, 60).
glm::vec2 PivotPoint(const gb::UiRect& rect) { return rect.rect().min + rect.rect().size() * rect.pivot; }
}  // namespace

void HandAnimation::MeasureGoal() {
  auto* rect = gameObject().GetComponent<gb::UiRect>();
  // If there is nothing to measure, goal and start are equal and the hand stays where it is.
  _goal = _startPosition;
  if (!rect || !end) return;
  // Measured when the slide begins rather than at start-up: by then the layout has placed both
  // rectangles, and the hand stands at its start.
  const gb::Canvas* canvas = gameObject().GetComponentInParent<gb::Canvas>();
  // A gap of 300 pixels at a scale factor of 2 is 150 layout units; a missing canvas or a factor
  // not above zero counts as 1.
  const float pixelsPerUnit = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  _goal = _startPosition + (PivotPoint(*end) - PivotPoint(*rect)) / pixelsPerUnit;
}

void HandAnimation::Start() {
  auto* rect = gameObject().GetComponent<gb::UiRect>();
  auto* image = gameObject().GetComponent<gb::UiImage>();
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  _sequence = tweens.CreateSequence(*this);
  _sequence.AppendInterval(kPause);
  if (rect) {
    _startPosition = rect->anchoredPosition;
    // Has to come before the slide in the sequence, which mixes towards `_goal`.
    _sequence.AppendCallback([this] { MeasureGoal(); });
    _sequence.Append(tweens.To(*rect, 0.0f, 1.0f, moveDuration, [this, rect](float e) {
      rect->anchoredPosition = glm::mix(_startPosition, _goal, e);
    }));
  } else {
    _sequence.AppendInterval(moveDuration);
  }
  _sequence.AppendInterval(kPause);
  if (image) {
    const float alpha = image->color.a;
    _sequence.Append(tweens.To(*image, alpha, 0.0f, kFadeSeconds, [image](float a) { image->color.a = a; }));
  } else {
    _sequence.AppendInterval(kFadeSeconds);
  }
  _sequence.AppendInterval(repeatDelay);
  // Each loop puts the nested tweens back to their start values: the hand returns, visible.
  _sequence.SetLoops(-1);
}

}  // namespace gluebound
