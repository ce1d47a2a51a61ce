/*
 * Opens and closes the settings panel and passes its switches on to the game model. The first
 * enable finds the model, wires the buttons, builds one reusable animation and then applies the
 * current state by hand. From there clicks lead to Show and Hide, while the model's state event
 * shows or hides the open button and shuts the panel outside the start menu. The switches change
 * the model through the Toggle methods, and the volume is derived from the model.
 */
#include "gluebound/ui/Settings.h"

#include <algorithm>

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/core/HyperView.h"
#include "gluebound/ui/Settings_Slider.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Settings>("Settings")
                            .Field("ViewPanel", &Settings::ViewPanel)
                            .Field("OpenButton", &Settings::OpenButton)
                            .Field("CloseButton", &Settings::CloseButton)
                            .Field("SoundSlider", &Settings::SoundSlider)
                            .Field("VibrateSlider", &Settings::VibrateSlider)
                            .Field("Window", &Settings::Window)
                            .Field("ShowSeconds", &Settings::ShowSeconds, 0.0, 10.0);
}  // namespace

void Settings::OnEnable() {
  // Enabling again would otherwise subscribe and build the sequence a second time.
  if (_enabledOnce) return;
  _enabledOnce = true;
  if (gb::GameObject* panel = ViewPanel.Get()) panel->SetActive(false);
  // Without a source the model stays null: the open button is hidden and the switches are not set
  // up.
  if (GameModelSource* source = GameModelSource::Find(engine())) {
    _gameController = source->Controller();
    _model = source->GameModel();
  }
  if (gb::UiButton* open = OpenButton.Get()) _openClicked = open->onClick.SubscribeScoped([this] { OnShow_Clicked(); });
  if (gb::UiButton* close = CloseButton.Get())
    _closeClicked = close->onClick.SubscribeScoped([this] { OnHide_Clicked(); });
  BuildShowAnimation();
  if (_model) _stateChanged = _model->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
  InitSwitches();
  ApplyVolume();
  // The event reports later changes only, so the present state is applied here. It has to follow
  // BuildShowAnimation, because it may rewind the sequence.
  OnStateChanged();
}

// The handlers capture this, so they are dropped before the component goes.
void Settings::OnDestroy() {
  _stateChanged.Reset();
  _openClicked.Reset();
  _closeClicked.Reset();
}

void Settings::BuildShowAnimation() {
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  // The callback holds references rather than pointers and looks them up on each call, since
  // either object may be gone by then.
  gb::Ref<gb::GameObject> window = Window;
  gb::Ref<gb::GameObject> panel = ViewPanel;
  ShowAnimation = tweens.CreateSequence(gameObject());
  ShowAnimation.Append(tweens.To(gameObject(), 0.0f, 1.0f, ShowSeconds, [window, panel](float v) {
                         if (gb::GameObject* w = window.Get()) {
                           // Maps 0 to 0.6, 0.5 to 0.8 and 1 to 1. OutBack runs past 1 before it
                           // settles, so the window briefly grows beyond full size, while the
                           // alpha below is clamped.
                           const float s = 0.6f + 0.4f * v;
                           w->transform().SetLocalScale({s, s, 1});
                         }
                         if (gb::GameObject* p = panel.Get())
                           if (auto* group = p->GetComponent<gb::CanvasGroup>()) group->alpha = std::clamp(v, 0.0f, 1.0f);
                       }).SetEase(gb::Ease::OutBack));
  // Without auto-kill the finished sequence stays usable, so the same one can play backwards and
  // forwards again.
  ShowAnimation.SetAutoKill(false).SetUpdate(true).Pause();
}

void Settings::InitSwitches() {
  if (!_model) return;
  if (Settings_Slider* sound = SoundSlider.Get()) sound->Init([this] { ToggleSound(); }, _model->SoundEnabled);
  if (Settings_Slider* vibrate = VibrateSlider.Get())
    vibrate->Init([this] { ToggleVibration(); }, _model->VibrationEnabled);
}

void Settings::OnStateChanged() {
  // No model counts as being outside the menu.
  const bool menu = _model && _model->State == GameState::StartMenu;
  if (gb::UiButton* open = OpenButton.Get()) open->SetVisible(menu);
  if (menu) return;
  // Closed at once: no backwards animation, no close waiting.
  _hide.Kill();
  ShowAnimation.Rewind();
  if (gb::GameObject* panel = ViewPanel.Get()) panel->SetActive(false);
}

bool Settings::IsOpen() const {
  const gb::GameObject* panel = ViewPanel.Get();
  // The panel stays active until the delayed call in Hide runs, so this is also true while it is
  // closing.
  return panel && panel->activeSelf();
}

void Settings::OnShow_Clicked() {
  HyperView::Click();
  Show();
}

void Settings::OnHide_Clicked() {
  HyperView::Click();
  Hide();
}

void Settings::Show() {
  if (IsOpen()) {
    Hide();
    return;
  }
  if (gb::GameObject* panel = ViewPanel.Get()) panel->SetActive(true);
  // The sound button beside the panel writes the same setting: the switches show the model.
  InitSwitches();
  ShowAnimation.PlayForward();
}

void Settings::Hide() {
  ShowAnimation.PlayBackwards();
  // Replaces a close already waiting, so one call at most is pending and the wait counts from the
  // latest Hide.
  _hide.Kill();
  gb::Ref<gb::GameObject> panel = ViewPanel;
  // The delay is fixed and does not follow ShowSeconds; the two match at the default of 0.3.
  _hide = gb::TweenManager::Of(engine()).DelayedCall(gameObject(), kHideSeconds, [panel] {
    if (gb::GameObject* p = panel.Get()) p->SetActive(false);
  });
}

void Settings::ToggleSound() {
  if (!_model) return;
  _model->SetSoundEnabled(!_model->SoundEnabled);
  // Reads the setting back from the model, so it has to come after the write.
  ApplyVolume();
}

void Settings::ToggleVibration() {
  if (_model) _model->SetVibrationsEnabled(!_model->VibrationEnabled);
}

void Settings::ApplyVolume() {
  if (_model) engine().platform().audio().SetMasterVolume(_model->SoundEnabled ? 1.0f : 0.0f);
}

}  // namespace gluebound
