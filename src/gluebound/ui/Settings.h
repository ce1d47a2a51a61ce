#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

namespace gb {
class GameObject;
class UiButton;
}  // namespace gb

namespace gluebound {

class GameController;
class GameModel;
class Settings_Slider;

/// The settings panel of the start menu: its open button shows in `StartMenu` only; the panel
/// holds the sound and vibration switches, which write the game model (saved) and, for sound,
/// the master volume. Opening plays `ShowAnimation` forwards, closing plays it backwards and
/// switches the panel off 0.3 s of real time later; leaving the start menu closes it at once.
/// Registered as "Settings".
class Settings : public gb::Component {
public:
  gb::Ref<gb::GameObject> ViewPanel;
  /// Kept, paused; made when first enabled: `Window` grows from 60% and the panel's canvas group
  /// fades in over `ShowSeconds` of real time.
  gb::Sequence ShowAnimation;
  gb::Ref<gb::UiButton> OpenButton;
  /// The panel's close button (scene data beside the fields above).
  gb::Ref<gb::UiButton> CloseButton;
  gb::Ref<Settings_Slider> SoundSlider;
  gb::Ref<Settings_Slider> VibrateSlider;
  /// The box inside the panel that the show animation grows.
  gb::Ref<gb::GameObject> Window;
  float ShowSeconds = 0.3f;

  /// Real seconds from a close to the panel switching off.
  static constexpr float kHideSeconds = 0.3f;

  void OnEnable() override;
  void OnDestroy() override;

  void OnShow_Clicked();
  void OnHide_Clicked();
  /// Opens the panel, or closes it when it is on.
  void Show();
  void Hide();
  void ToggleSound();
  void ToggleVibration();
  /// Master volume 1 with sound on, else 0.
  void ApplyVolume();

  bool IsOpen() const;
  /// A close waits to switch the panel off.
  bool IsHiding() const { return _hide.IsActive(); }

private:
  void OnStateChanged();
  void InitSwitches();
  void BuildShowAnimation();

  GameController* _gameController = nullptr;
  GameModel* _model = nullptr;
  bool _enabledOnce = false;
  gb::Tween _hide;
  gb::ScopedSubscription<> _stateChanged;
  gb::ScopedSubscription<> _openClicked;
  gb::ScopedSubscription<> _closeClicked;
};

}  // namespace gluebound
