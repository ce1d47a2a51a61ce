/*
 * Runs a two-state switch on two timers that Update advances. Init sets state, knob and
 * backgrounds at once, while a press runs the stored action, flips the state and starts both
 * timers from 0. The knob's scene position is sampled once, by Awake or Init, whichever comes
 * first, and its negation serves as the off position.
 */
#include "gluebound/ui/Settings_Slider.h"

#include <algorithm>
#include <utility>

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Settings_Slider>("Settings_Slider")
                            .Field("Back_ON", &Settings_Slider::Back_ON)
                            .Field("Back_OFF", &Settings_Slider::Back_OFF)
                            .Field("Slider", &Settings_Slider::Slider);
}  // namespace

void Settings_Slider::Awake() {
  OnPosition();
  if (gb::UiButton* button = gameObject().GetComponent<gb::UiButton>())
    _clicked = button->onClick.SubscribeScoped([this] { OnButtonClicked(); });
}

void Settings_Slider::OnDestroy() { _clicked.Reset(); }

glm::vec2 Settings_Slider::KnobPosition() const {
  const gb::GameObject* knob = Slider.Get();
  const gb::UiRect* rect = knob ? knob->GetComponent<gb::UiRect>() : nullptr;
  return rect ? rect->anchoredPosition : glm::vec2(0.0f);
}

void Settings_Slider::SetKnobPosition(glm::vec2 p) {
  gb::GameObject* knob = Slider.Get();
  if (gb::UiRect* rect = knob ? knob->GetComponent<gb::UiRect>() : nullptr) rect->anchoredPosition = p;
}

glm::vec2 Settings_Slider::OnPosition() {
  // Taken the first time it is needed: the panel may set its switches before they wake.
  if (!_hasOnPosition) {
    _hasOnPosition = true;
    _onPosition = KnobPosition();
  }
  return _onPosition;
}

void Settings_Slider::ShowBackgrounds() {
  if (gb::GameObject* on = Back_ON.Get()) on->SetActive(_isOn);
  if (gb::GameObject* off = Back_OFF.Get()) off->SetActive(!_isOn);
}

void Settings_Slider::Init(std::function<void()> onClick, bool isOn) {
  OnClick = std::move(onClick);
  _isOn = isOn;
  _isSlided = false;
  // A timer at 1 is finished, so Update leaves the knob and backgrounds alone.
  _slide = _background = 1;
  ShowBackgrounds();
  SetKnobPosition(isOn ? OnPosition() : -OnPosition());
}

void Settings_Slider::OnButtonClicked() {
  HyperView::Click();
  // Blocking presses here means a slide starts from an end position; the mirror of a halfway point
  // would be neither on nor off.
  if (_isSlided) return;
  if (OnClick) OnClick();
  // The switch flips its own state and does not read back what the action did.
  _isOn = !_isOn;
  _isSlided = true;
  _slideFrom = KnobPosition();
  _slide = _background = 0;
}

void Settings_Slider::Update() {
  const float dt = engine().time().deltaTime;
  if (_isSlided) {
    _slide = std::min(1.0f, _slide + dt * kSlideSpeed);
    // Goes from p to -p: with p.x = 20, a slide of 0.25 gives 10, 0.5 gives 0 and 1 gives -20.
    SetKnobPosition(_slideFrom + (-_slideFrom - _slideFrom) * _slide);
    if (_slide >= 1) _isSlided = false;
  }
  if (_background < 1) {
    // Reaches 1 after about 0.1 s, halfway through the slide; the check above then keeps the swap
    // to once per press.
    _background += dt * kBackgroundSpeed;
    if (_background >= 1) ShowBackgrounds();
  }
}

}  // namespace gluebound
