/*
 * Shows the lose screen while the model is in LevelFailed and turns its two buttons into calls on
 * the game controller. Awake wires the buttons, and Start looks up the ad links and follows the
 * state. Both buttons share `_press`, which OnShow and OnHide renew, so one choice shuts out the
 * other within a showing.
 */
#include "gluebound/ui/LoseView.h"

#include <string>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/monetization/Analytics.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<LoseView>("LoseView")
                            .Base<HyperView>()
                            .Field("LevelText", &LoseView::LevelText)
                            .Field("ReviveButton", &LoseView::ReviveButton)
                            .Field("NoButton", &LoseView::NoButton);

constexpr const char* kReviveReason = "Revive";
}  // namespace

void LoseView::Awake() {
  HyperView::Awake();
  if (gb::UiButton* b = ReviveButton.Get()) _reviveClicked = b->onClick.SubscribeScoped([this] { onRevive_Clicked(); });
  if (gb::UiButton* b = NoButton.Get()) _noClicked = b->onClick.SubscribeScoped([this] { onBtnNo_Clicked(); });
}

void LoseView::Start() {
  _links.Find(engine());
  if (!GameModel) return;
  _stateChanged = GameModel->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
  OnStateChanged();
}

void LoseView::OnDestroy() {
  _stateChanged.Reset();
  _reviveClicked.Reset();
  _noClicked.Reset();
}

void LoseView::OnStateChanged() {
  const bool failed = GameModel->State == GameState::LevelFailed;
  if (failed && !IsViewActive()) Show();
  if (!failed && IsViewActive()) Hide();
}

void LoseView::OnShow() {
  _press.NewShowing();
  const int level = GameModel ? GameModel->Level : 0;
  if (gb::UiText* title = LevelText.Get()) title->text = "LEVEL " + std::to_string(level);
  // The offer is reported at each showing, whether or not the player then presses the button.
  if (Analytics* analytics = _links.Facade(engine())) analytics->RewardedSuggested(kReviveReason, level);
}

void LoseView::OnHide() { _press.NewShowing(); }

void LoseView::onRevive_Clicked() {
  // This only tests the press; `_press` itself is handed to OfferRewarded along with the
  // callbacks.
  if (_press.taken()) return;
  Click();
  gb::Ref<LoseView> self(this);
  // The first callback tells whether this view still exists. The second uses the view without a
  // check of its own, so it must run only while the first returns true.
  OfferRewarded(
      engine(), _links, _press, kReviveReason, std::nullopt, [self] { return static_cast<bool>(self); },
      [self](bool shown) { self->OnReviveShown(shown); });
}

void LoseView::OnReviveShown(bool shown) {
  if (!shown) {
    // The player closed the video early: no skip, and the screen stays for retry or another try.
    _press.Give();
    return;
  }
  if (GameController) GameController->Revive();
}

void LoseView::onBtnNo_Clicked() {
  // Take tests and claims the press in one step, so a second press in the same showing does not
  // restart the level again.
  if (!_press.Take()) return;
  Click();
  if (GameController) GameController->RestartLevel(true);
}

}  // namespace gluebound
