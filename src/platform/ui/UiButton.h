#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

namespace gb {

/// A press-and-release target: `onClick` is raised when a press that began on it is released
/// over it. Not `interactable` (or inside a group that is not): it takes no presses and draws
/// its image greyed. Hidden is its object inactive.
class UiButton : public Component, public PointerHandler {
public:
  bool interactable = true;
  Event<> onClick;

  bool visible() const;
  void SetVisible(bool visible);
  /// A press that began on it is still held (the draw pass darkens it).
  bool pressed() const { return _pressed; }

  bool acceptsPointer() const override { return interactable; }
  void OnPointerDown(const PointerEvent&) override { _pressed = true; }
  void OnPointerUp(const PointerEvent&) override { _pressed = false; }
  void OnPointerClick(const PointerEvent&) override { onClick.Raise(); }
  void OnDisable() override { _pressed = false; }

private:
  bool _pressed = false;
};

}  // namespace gb
