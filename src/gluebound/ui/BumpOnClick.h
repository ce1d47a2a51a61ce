#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class UiButton;
}

namespace gluebound {

/// Press feedback on a button's picture: while the button at or above it is held, the object is
/// `DownScale` times the scale it had when first enabled, and back when released. Switched off,
/// it puts the scale back and follows no presses (the width offer does so after its press).
/// Registered as "BumpOnClick".
class BumpOnClick : public gb::Component {
public:
  float Scale = 1.4f;      // kept for scene data; the press uses `DownScale`
  float DownScale = 1.4f;
  float Duration = 0.1f;   // kept for scene data
  std::string Easing = "InCubic";  // kept for scene data
  glm::vec3 localScale{1.0f};

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// The button whose presses it follows: found at or above its object when first enabled.
  gb::UiButton* button() const { return _button.Get(); }

private:
  void SetDown(bool down);

  gb::Ref<gb::UiButton> _button;
  bool _remembered = false;
  bool _down = false;
};

}  // namespace gluebound
