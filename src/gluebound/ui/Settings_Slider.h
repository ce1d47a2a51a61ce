#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
}

namespace gluebound {

/// A toggle switch of the settings panel: a press (on the `UiButton` of its object) calls
/// `OnClick`, flips the switch and slides the knob from its position p to -p over 0.2 s; the
/// backgrounds follow after 0.1 s. Presses while the knob slides only click. The knob's position is
/// its rectangle's anchored position, the one it has in the scene being "on".
/// Registered as "Settings_Slider".
class Settings_Slider : public gb::Component {
public:
  gb::Ref<gb::GameObject> Back_ON;
  gb::Ref<gb::GameObject> Back_OFF;
  gb::Ref<gb::GameObject> Slider;
  std::function<void()> OnClick;

  /// Stores the action and the state and shows it at once (no slide; one running stops).
  void Init(std::function<void()> onClick, bool isOn);
  void OnButtonClicked();

  bool isOn() const { return _isOn; }
  /// The knob is sliding.
  bool isSlided() const { return _isSlided; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static constexpr float kSlideSpeed = 5;       // 1 / seconds of the knob's slide
  static constexpr float kBackgroundSpeed = 10;  // 1 / seconds before the backgrounds swap

private:
  glm::vec2 KnobPosition() const;
  glm::vec2 OnPosition();
  void SetKnobPosition(glm::vec2 p);
  void ShowBackgrounds();

  bool _isSlided = false;
  bool _isOn = true;
  glm::vec2 _onPosition{0.0f};
  bool _hasOnPosition = false;
  glm::vec2 _slideFrom{0.0f};
  float _slide = 1;       // t of the knob's slide, 1 when still
  float _background = 1;  // t' of the backgrounds' wait, 1 when done
  gb::ScopedSubscription<> _clicked;
};

}  // namespace gluebound
