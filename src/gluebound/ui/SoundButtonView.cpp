/*
 * Keeps a sound button in step with the game model. Awake finds the model and wires the button,
 * and the state event then shows the view in the start menu and hides it elsewhere. A press writes
 * the setting, while Update compares the model with the value last drawn to catch changes made by
 * others. Both routes end in ApplyVolumeAndPicture, which sets the volume and the picture
 * together.
 */
#include "gluebound/ui/SoundButtonView.h"

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/remote/DVR.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<SoundButtonView>("SoundButtonView")
                            .Base<HyperView>()
                            .Field("image", &SoundButtonView::image)
                            .Field("on", &SoundButtonView::on)
                            .Field("off", &SoundButtonView::off)
                            .Field("onColor", &SoundButtonView::onColor)
                            .Field("offColor", &SoundButtonView::offColor)
                            .Hidable();
}  // namespace

void SoundButtonView::Awake() {
  if (GameModelSource* source = GameModelSource::Find(engine())) {
    GameController = source->Controller();
    GameModel = source->GameModel();
  }
  if (GameModel) _stateChanged = GameModel->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
  // The early return leaves the button unwired and the volume as it was.
  if (DVR::SOUN_MUTE()) {
    engine().Destroy(&gameObject());
    return;
  }
  // The button is searched for from the picture upwards, and one that is inactive at this point is
  // found too.
  if (gb::UiImage* picture = image.Get())
    if (auto* button = picture->gameObject().GetComponentInParent<gb::UiButton>(/*includeInactive=*/true))
      _clicked = button->onClick.SubscribeScoped([this] { OnButtonClicked(); });
  ApplyVolumeAndPicture();
  OnStateChanged();
}

void SoundButtonView::OnDestroy() {
  _stateChanged.Reset();
  _clicked.Reset();
}

void SoundButtonView::OnStateChanged() {
  const bool menu = GameModel && GameModel->State == GameState::StartMenu;
  if (menu && !IsViewActive()) Show();
  // The second test catches a view object that is on in the scene although the view itself does
  // not count as active.
  if (!menu && (IsViewActive() || (View && View->activeSelf()))) Hide();
}

void SoundButtonView::Update() {
  if (GameModel && GameModel->SoundEnabled != _shownSound) ApplyVolumeAndPicture();
}

void SoundButtonView::OnButtonClicked() {
  if (!GameModel) return;
  GameModel->SetSoundEnabled(!GameModel->SoundEnabled);
  ApplyVolumeAndPicture();
}

void SoundButtonView::ApplyVolumeAndPicture() {
  // Without a model the picture shows sound on and the master volume is left alone.
  const bool sound = !GameModel || GameModel->SoundEnabled;
  // Recorded on each call, or Update would apply the same change again every frame.
  _shownSound = sound;
  if (GameModel) engine().platform().audio().SetMasterVolume(sound ? 1.0f : 0.0f);
  if (gb::UiImage* picture = image.Get()) {
    picture->sprite = sound ? on : off;
    picture->color = sound ? onColor : offColor;
  }
}

}  // namespace gluebound
