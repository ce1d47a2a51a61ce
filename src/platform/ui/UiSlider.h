#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/ui/PointerHandler.h"

namespace gb {

/// A horizontal slider over its rectangle: pressing or dragging sets the value from the pointer's
/// place along it. `onValueChanged` is raised when the value changes, by the pointer or `SetValue`.
class UiSlider : public Component, public PointerHandler {
public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Color backgroundColor{0.2f, 0.2f, 0.25f, 1.0f};
  Color fillColor{0.3f, 0.75f, 1.0f, 1.0f};
  Color handleColor{1, 1, 1, 1};
  Event<float> onValueChanged;

  float value() const { return _value; }
  /// Clamped to the range (and rounded with `wholeNumbers`); NaN is refused.
  void SetValue(float value);
  /// 0..1 along the range.
  float normalizedValue() const;

  bool acceptsPointer() const override { return interactable; }
  bool wantsDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { FollowPointer(e); }
  void OnDrag(const PointerEvent& e) override { FollowPointer(e); }

private:
  void FollowPointer(const PointerEvent& e);
  float _value = 0.0f;
};

}  // namespace gb
