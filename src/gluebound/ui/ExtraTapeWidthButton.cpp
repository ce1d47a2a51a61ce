/*
 * Runs the start menu's rewarded offer of thicker tapes. Enabling the object or entering the
 * StartMenu state leads through TryShow to Show or Hide. A press goes through Clicked to the ad
 * front, whose callback reaches OnResult and then TakeReward, which sets a flag on the level
 * controller. `_pending` and `_userRewarded` decide whether a press counts, and `_showing` ties
 * each ad result to the showing that asked for it. Update drives nothing but the wiggle of the
 * picture.
 */
#include "gluebound/ui/ExtraTapeWidthButton.h"

#include <cmath>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/core/HyperView.h"
#include "gluebound/framework/remote/DVR.h"
#include "gluebound/level/LevelController.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/monetization/HyperRewarded.h"
#include "gluebound/ui/BumpOnClick.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ExtraTapeWidthButton>("ExtraTapeWidthButton")
                            .Field("rotationRate", &ExtraTapeWidthButton::rotationRate, 1e-4, 100.0)
                            .Field("rotationAmp", &ExtraTapeWidthButton::rotationAmp, -360.0, 360.0)
                            .Field("interval", &ExtraTapeWidthButton::interval, 0.0, 3600.0)
                            .Field("view", &ExtraTapeWidthButton::view)
                            .Field("img", &ExtraTapeWidthButton::img)
                            .Field("imgRv", &ExtraTapeWidthButton::imgRv)
                            .Field("imgChecked", &ExtraTapeWidthButton::imgChecked)
                            .Field("fx", &ExtraTapeWidthButton::fx);

void SetActive(gb::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

// With minLevel 6 and freq 2, level 6 leaves 0 and is offered, while level 7 leaves 1 and is not.
// A freq of 1 leaves 0 everywhere, so no level from minLevel on is skipped.
bool ExtraTapeWidthButton::Offers(std::int32_t level, std::int32_t minLevel, std::int32_t freq) {
  if (level < minLevel) return false;
  // -1 is its own case: INT_MIN % -1 overflows.
  const std::int32_t remainder = freq == 0 ? level : freq == -1 ? 0 : level % freq;
  return remainder != 1;
}

void ExtraTapeWidthButton::Awake() {
  if (GameModelSource* source = GameModelSource::Find(engine())) _game = source->Controller();
  _hyperRewarded = engine().FindObjectOfType<HyperRewarded>();
  _analytics = engine().FindObjectOfType<Analytics>();
  if (GameModel* model = _game ? _game->gameModel : nullptr)
    _stateChanged = model->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
  // The button is searched upwards from the picture, inactive objects included, so the press gets
  // wired even while the offer is hidden.
  if (gb::UiImage* picture = img.Get())
    if (auto* button = picture->gameObject().GetComponentInParent<gb::UiButton>(/*includeInactive=*/true))
      _clicked = button->onClick.SubscribeScoped([this] { Clicked(); });
  SetActive(view.Get(), false);
  minLevel = DVR::EXTRA_TAPE_WIDTH_LEVEL();
  freq = DVR::EXTRA_TAPE_WIDTH_FREQ();
}

void ExtraTapeWidthButton::OnEnable() { TryShow(); }

// Both handlers capture `this`, so they must be dropped before the component goes.
void ExtraTapeWidthButton::OnDestroy() {
  _stateChanged.Reset();
  _clicked.Reset();
}

void ExtraTapeWidthButton::OnStateChanged() {
  const GameModel* model = _game ? _game->gameModel : nullptr;
  if (model && model->State == GameState::StartMenu) {
    // Cleared before TryShow, because Show raises `_offered` again for the new showing.
    _offered = _requested = false;
    TryShow();
  } else {
    Hide();
  }
}

// Outside the start menu this returns without touching the view; hiding it on leaving is the work
// of OnStateChanged.
void ExtraTapeWidthButton::TryShow() {
  const GameModel* model = _game ? _game->gameModel : nullptr;
  if (!model || model->State != GameState::StartMenu) return;
  if (Offers(model->Level, minLevel, freq)) Show();
  else Hide();
}

void ExtraTapeWidthButton::SetBump(bool on) {
  if (gb::UiImage* picture = img.Get())
    if (auto* bump = picture->gameObject().GetComponent<BumpOnClick>()) bump->SetEnabled(on);
}

void ExtraTapeWidthButton::Show() {
  SetActive(view.Get(), true);
  _userRewarded = false;
  // A request of an earlier showing may still come back; it belongs to that showing.
  ++_showing;
  // An earlier request may still be waiting, but it must not block presses in this showing. Its
  // callback sees a different `_showing` and returns before it touches `_pending`.
  _pending = false;
  _offered = true;
  SetBump(true);
  if (gb::UiImage* mark = imgRv.Get()) mark->gameObject().SetActive(true);
  if (gb::UiImage* mark = imgChecked.Get()) mark->gameObject().SetActive(false);
  SetActive(fx.Get(), false);
  if (!_analytics) _analytics = engine().FindObjectOfType<Analytics>();
  if (Analytics* analytics = _analytics.Get())
    analytics->RewardedSuggested(kReason, _game && _game->gameModel ? _game->gameModel->Level : 0);
}

void ExtraTapeWidthButton::Hide() { SetActive(view.Get(), false); }

void ExtraTapeWidthButton::Clicked() {
  if (_userRewarded || _pending) return;
  // The bump stays off from here until the next Show, even when no ad turns out to be available.
  SetBump(false);
  HyperView::Click();
  if (!_hyperRewarded) _hyperRewarded = engine().FindObjectOfType<HyperRewarded>();
  HyperRewarded* front = _hyperRewarded.Get();
  if (!front || !front->IsRewardedAvailable()) return;
  // The result can arrive after this component is gone, so the callback holds a reference it can
  // test instead of `this`.
  gb::Ref<ExtraTapeWidthButton> self(this);
  const std::uint64_t showing = _showing;
  // Raised before the call, so that a callback running inside ShowRewarded can lower it again.
  // Raised afterwards, it would overwrite that and block further presses.
  _pending = true;
  const bool accepted = front->ShowRewarded(
      kReason,
      [self, showing](bool shown) {
        ExtraTapeWidthButton* button = self.Get();
        if (!button || button->_showing != showing) return;
        button->_pending = false;
        button->OnResult(shown);
      },
      std::nullopt);
  if (accepted) _requested = true;
  else _pending = false;
}

// After a false result nothing changes here, and since the callback has already lowered
// `_pending`, the player can press again.
void ExtraTapeWidthButton::OnResult(bool shown) {
  if (!shown) return;
  SetActive(fx.Get(), true);
  if (gb::UiImage* mark = imgRv.Get()) mark->gameObject().SetActive(false);
  if (gb::UiImage* mark = imgChecked.Get()) mark->gameObject().SetActive(true);
  _userRewarded = true;
  TakeReward();
}

// `_userRewarded` is not used up here, so a repeated call merely sets the same flag again.
bool ExtraTapeWidthButton::TakeReward() {
  if (!_userRewarded) return false;
  LevelController* level = engine().FindObjectOfType<LevelController>();
  if (!level) return false;
  level->hasExtraTapeReward = true;
  return true;
}

void ExtraTapeWidthButton::Update() {
  // `_timeLeft` runs from 0.8 down past 0 to -interval, so with an interval of 2 a wiggle starts
  // about every 2.8 s. Once rewarded, a running wiggle plays out but no new one starts.
  if (_timeLeft <= -interval && !_userRewarded) {
    _timeLeft = kWiggleSeconds;
    _acc = 0;
  }
  // The remaining time scales the swing, so it fades out by itself. With the default fields, 0.157
  // s into a wiggle the sine is about 1 and 0.643 s are left, which gives roughly 6.4 degrees.
  if (_timeLeft >= 0)
    if (gb::UiImage* picture = img.Get())
      picture->transform().SetLocalRotation(
          gb::EulerToQuat({0, 0, rotationAmp * std::sin(_acc / rotationRate) * _timeLeft}));
  const float dt = engine().time().deltaTime;
  _timeLeft -= dt;
  _acc += dt;
}

}  // namespace gluebound
