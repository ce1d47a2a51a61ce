/*
 * Keeps a slider's value and converts between it and a place along the rectangle. Pointer input
 * and registry writes both end in `SetValue`, so they share its limits and its change event.
 * `minValue` may exceed `maxValue`, which makes the slider run backwards.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiRect.h"

namespace gb {
namespace {
const bool registered = RegisterType<UiSlider>("UiSlider")
                            .Field("minValue", &UiSlider::minValue)
                            .Field("maxValue", &UiSlider::maxValue)
                            .Field("wholeNumbers", &UiSlider::wholeNumbers)
                            .Field("interactable", &UiSlider::interactable)
                            .Field("backgroundColor", &UiSlider::backgroundColor)
                            .Field("fillColor", &UiSlider::fillColor)
                            .Field("handleColor", &UiSlider::handleColor)
                            .Property<float>(
                                "value", [](const UiSlider& s) { return s.value(); },
                                [](UiSlider& s, float v) { s.SetValue(v); });
}  // namespace

void UiSlider::SetValue(float value) {
  if (std::isnan(value)) return;
  // Ordered here because `std::clamp` needs low <= high.
  float low = std::min(minValue, maxValue);
  float high = std::max(minValue, maxValue);
  float v = std::clamp(value, low, high);
  if (wholeNumbers) v = std::round(v);
  // Drags that land on the same value raise no event.
  if (v == _value) return;
  _value = v;
  onValueChanged.Raise(_value);
}

float UiSlider::normalizedValue() const {
  float span = maxValue - minValue;
  // With a range from 10 down to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return span == 0.0f ? 0.0f : std::clamp((_value - minValue) / span, 0.0f, 1.0f);
}

void UiSlider::FollowPointer(const PointerEvent& e) {
  const UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect) return;
  float width = rect->rect().size().x;
  if (width <= 0) return;
  // Dragging past either end holds the slider at that end.
  float t = std::clamp((e.position.x - rect->rect().min.x) / width, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

}  // namespace gb
