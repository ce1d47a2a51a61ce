#pragma once

#include <string>

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace gb {
class UiButton;
class UiImage;
}  // namespace gb

namespace gluebound {

/// The stand-alone sound button of the start menu: a press flips the sound setting (saved) and
/// the master volume and shows `on` or `off`. With the remote switch "B_SOUN_MUTE" on it removes
/// itself at creation. Its creation replaces the view base's: `View` comes from the scene and
/// nothing is hidden then. Registered as "SoundButtonView".
class SoundButtonView : public HyperView {
public:
  gb::Ref<gb::UiImage> image;
  std::string on = "icon_sound_on";
  std::string off = "icon_sound_off";
  /// The tint of each picture (the draw pass shows sprites it has no picture of as their colour).
  gb::Color onColor{0.27f, 0.75f, 0.36f, 1};
  gb::Color offColor{0.55f, 0.55f, 0.62f, 1};

  void Awake() override;
  void OnDestroy() override;
  /// The settings panel writes the same setting: the picture follows the model.
  void Update() override;
  void OnButtonClicked();

private:
  void OnStateChanged();
  void ApplyVolumeAndPicture();
  gb::ScopedSubscription<> _stateChanged;
  gb::ScopedSubscription<> _clicked;
  bool _shownSound = true;
};

}  // namespace gluebound
