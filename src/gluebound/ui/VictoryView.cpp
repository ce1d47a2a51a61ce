/*
 * Runs the victory screen from the won level to the next one. A change to LevelCompleted shows the
 * view, and OnShow starts VictoryRoutine, which counts the coins, advances the unlock track and
 * either hands over to the unlock screen or leaves the multiply offer standing. The buttons can
 * move the game on at any point of it, so the routine carries a run number and checks Stale after
 * its waits. `_tween` holds the step being waited for, while the shake runs beside it and keeps
 * the block's own size in `_shakenSize`.
 */
#include "gluebound/ui/VictoryView.h"

#include <algorithm>
#include <cmath>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/flow/GlobalsModel.h"
#include "gluebound/framework/remote/DVR.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/shop/CoinCounterView.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/ui/UnlockView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<VictoryView>("VictoryView")
                            .Base<HyperView>()
                            .Field("Globals", &VictoryView::Globals)
                            .Field("UnlockType", &VictoryView::UnlockType)
                            .Field("LevelText", &VictoryView::LevelText)
                            .Field("MulText", &VictoryView::MulText)
                            .Field("LevelMoneyText", &VictoryView::LevelMoneyText)
                            .Field("UnlockContainer", &VictoryView::UnlockContainer)
                            .Field("UnlockFx", &VictoryView::UnlockFx)
                            .Field("UnlockText", &VictoryView::UnlockText)
                            .Field("EmptyImage", &VictoryView::EmptyImage)
                            .Field("UnlockImage", &VictoryView::UnlockImage)
                            .Field("ClaimButton", &VictoryView::ClaimButton)
                            .Field("ExtraButton", &VictoryView::ExtraButton)
                            .Field("NoButton", &VictoryView::NoButton);

constexpr const char* kExtraCoinsReason = "Extra Coins";

void SetVisible(const gb::Ref<gb::UiButton>& button, bool visible) {
  if (gb::UiButton* b = button.Get()) b->SetVisible(visible);
}

// Accepts null, so the routine can pass on optional scene parts without checking each one.
void SetActive(gb::Component* component, bool active) {
  if (component) component->gameObject().SetActive(active);
}
}  // namespace

// For example 2.5 is written as 2 and 3.5 as 4.
std::string VictoryView::CoinText(float amount) {
  // Rounded half to even, as the game rounds everywhere a float becomes a count.
  return "<size=75%><sprite index=0> <size=100%>" + std::to_string(static_cast<long long>(std::nearbyint(amount)));
}

void VictoryView::Awake() {
  HyperView::Awake();
  gb::Ref<VictoryView> self(this);
  if (gb::UiButton* b = ClaimButton.Get()) _claimClicked = b->onClick.SubscribeScoped([this] { onClaim_Clicked(); });
  if (gb::UiButton* b = ExtraButton.Get())
    _extraClicked = b->onClick.SubscribeScoped([this] { onBtnExtraMul_Clicked(); });
  if (gb::UiButton* b = NoButton.Get()) _noClicked = b->onClick.SubscribeScoped([this] { onBtnNo_Clicked(); });
}

void VictoryView::Start() {
  shopController = engine().FindObjectOfType<ShopController>();
  _links.Find(engine());
  bool unlockScreen = false;
  // Inactive screens are counted, since an unlock screen may be switched off until its state
  // comes. Gun screens are left out because they do not answer to ItemUnlocked.
  for (const UnlockView* view : engine().FindObjectsOfType<UnlockView>(/*includeInactive=*/true))
    if (!dynamic_cast<const GunUnlockView*>(view) && view->UnlockType == UnlockType) unlockScreen = true;
  if (!unlockScreen)
    gb::Log::Error(std::string("VictoryView '") + gameObject().name() + "': no unlock screen of type " +
                   ToString(UnlockType) + " follows it; an unlocked item will not be offered");
  if (!GameModel) return;
  _stateChanged = GameModel->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
  // Subscribing reports later changes only, so the state that already holds is applied by hand.
  OnStateChanged();
}

void VictoryView::OnDestroy() {
  _stateChanged.Reset();
  _claimClicked.Reset();
  _extraClicked.Reset();
  _noClicked.Reset();
}

void VictoryView::OnStateChanged() {
  const bool won = GameModel->State == GameState::LevelCompleted;
  if (won && !IsViewActive()) Show();
  if (!won && IsViewActive()) Hide();
}

void VictoryView::OnShow() {
  _press.NewShowing();
  // A new number for each showing makes a routine left from an earlier showing stale, even if the
  // state is LevelCompleted again.
  StartRoutine(VictoryRoutine(++_run));
}

void VictoryView::OnHide() {
  _press.NewShowing();
  // Raising the number ends the waiting routine. Killing by owner also stops the shake, which
  // `_tween` does not hold, and the size is then put back because the shake may have stopped in
  // mid-swing.
  ++_run;
  _tween.Kill();
  gb::TweenManager::Of(engine()).Kill(*this);
  RestoreBlockSize();
}

void VictoryView::ShakeBlock(gb::CanvasGroup& block) {
  // The canvas lays rectangles out by size, not by the transform's scale: the shake scales the
  // block's rectangle, swinging `kShakeVibrato` times and dying out, and ends at its own size.
  auto* rect = block.gameObject().GetComponent<gb::UiRect>();
  if (!rect) return;
  // Ends an earlier shake first; otherwise its swollen size would be read below as the block's
  // own.
  RestoreBlockSize();
  _shakenRect = rect;
  _shakenSize = rect->sizeDelta;
  gb::TweenManager::Of(engine())
      .To(*this, 0.0f, 1.0f, kShakeSeconds,
          [this](float t) {
            gb::UiRect* r = _shakenRect.Get();
            if (!r) return;
            // The sine passes through 8 half waves, four outwards and four inwards, and is 0 at
            // both ends, while (1 - t) lets it die out. At t = 1/16 the sine is 1 and the factor
            // is 1 + 0.85 * 15/16, about 1.80; at t = 3/16 it is -1 and the factor about 0.31.
            const float swing = std::sin(t * static_cast<float>(kShakeVibrato) * 3.14159265f);
            r->sizeDelta = _shakenSize * (1.0f + kShakeStrength * (1.0f - t) * swing);
          })
      .SetEase(gb::Ease::Linear)
      .SetDelay(kUnlockShakeDelay)
      .OnComplete([this] { RestoreBlockSize(); });
}

void VictoryView::RestoreBlockSize() {
  if (gb::UiRect* r = _shakenRect.Get()) r->sizeDelta = _shakenSize;
  // Forgetting the rectangle makes a second call do nothing, so a size set later by others is not
  // overwritten.
  _shakenRect = nullptr;
}

bool VictoryView::Stale(std::uint64_t run) const {
  return run != _run || !GameModel || GameModel->State != GameState::LevelCompleted;
}

const GlobalsModel* VictoryView::EconomyConstants() const {
  if (Globals) return Globals;
  return GameController ? GameController->Globals() : nullptr;
}

void VictoryView::SetCoins(float value) {
  _shownCoins = value;
  if (gb::UiText* text = LevelMoneyText.Get()) text->text = CoinText(value);
}

// The picture takes the exact value and only the text is rounded: 0.334 reads 34% with `ceilText`
// and 33% without.
void VictoryView::SetFill(float value, bool ceilText) {
  if (gb::UiImage* image = UnlockImage.Get()) image->fillAmount = value;
  const float percent = value * 100.0f;
  const int shown = static_cast<int>(ceilText ? std::ceil(percent) : std::nearbyint(percent));
  if (gb::UiText* text = UnlockText.Get()) text->text = std::to_string(shown) + "%";
}

gb::Routine VictoryView::VictoryRoutine(std::uint64_t run) {
  if (!GameModel) co_return;
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  // The numbers of the won level, read once: nothing later in the routine may change what it
  // counts to.
  const int level = GameModel->Level;
  const int levelMoney = GameModel->LevelMoney;
  // The count-up ends at the multiplied amount: 50 coins with a LevelMul of 2 count to 100. The
  // button rules and the coin burst below use the unmultiplied 50.
  const float target = static_cast<float>(levelMoney) * static_cast<float>(GameModel->LevelMul);
  const GlobalsModel* globals = EconomyConstants();
  // With no constants from the scene or the controller, the caption falls back to the default of a
  // fresh GlobalsModel.
  const int winMul = globals ? globals->WinMul : GlobalsModel{}.WinMul;

  // 1. Title, captions, the coin text at 0 and hidden.
  if (gb::GameObject* fx = UnlockFx.Get()) fx->SetActive(false);
  // Level already names the next level here, so Level 5 gives the title "LEVEL 4".
  if (gb::UiText* title = LevelText.Get()) title->text = level == 1 ? "WIN!" : "LEVEL " + std::to_string(level - 1);
  if (gb::UiText* mul = MulText.Get()) mul->text = "GET X" + std::to_string(winMul);
  SetCoins(0);
  SetActive(LevelMoneyText.Get(), false);

  // 2. The track item of this screen's type.
  ShopController* shop = shopController.Get();
  ItemModel* item = shop ? shop->GetCurrentUnlockableItem(UnlockType) : nullptr;
  SetActive(UnlockContainer.Get(), false);
  const bool hasItem = item != nullptr;
  // Asked before the progress is advanced in step 4, as the question is whether this victory
  // completes the item.
  const bool willUnlock = hasItem && shop->WillItemUnlocked(UnlockType);

  // 3. Buttons: the first victory and a level without coins only go on; a victory that completes
  // an item leaves the choice to the unlock screen.
  SetVisible(ClaimButton, level == 1 || levelMoney == 0);
  // At level 3 with 40 coins the extra and no buttons show, or no button at all if the item
  // completes. With 0 coins only the claim button shows.
  const bool offerMultiply = !willUnlock && levelMoney > 0 && level > 1;
  SetVisible(ExtraButton, offerMultiply);
  SetVisible(NoButton, offerMultiply);

  // 4. The item's pictures at its progress before this victory, then the advance (saved).
  if (hasItem) {
    if (gb::UiImage* full = UnlockImage.Get()) full->sprite = item->UnlockFull;
    if (gb::UiImage* empty = EmptyImage.Get()) empty->sprite = item->UnlockEmpty;
    // Progress 40 gives a fill of 0.4 and the text 40%. This has to precede the advance below,
    // which changes the progress; step 10 then starts from this fill. The advance itself comes
    // before the first wait, so leaving the screen early does not lose it.
    SetFill(static_cast<float>(item->UnlockProgress) * 0.01f, false);
    shop->IncreaseUnlockProgress(UnlockType);
  }

  // 5. Count the coins up.
  _tween = tweens.To(*this, 0.0f, target, kCountSeconds, [this](float v) { SetCoins(v); });
  // Hiding the screen also ends this wait, which is why the run is checked again before anything
  // else is touched.
  co_await gb::WaitUntil{[this, run] { return Stale(run) || !_tween.IsActive(); }};
  if (Stale(run)) co_return;

  if (level < 2) {
    // 6. The first victory: no coin text, no burst.
    SetVisible(ClaimButton, true);
  } else {
    // 7. Coin pictures fly from the amount into the counter.
    gb::UiText* amount = LevelMoneyText.Get();
    SetActive(amount, true);
    // The number of pictures is only roughly the amount: 3 coins give 10 pictures, 15 give 15 and
    // 250 give 20.
    FlyCoins(std::clamp(levelMoney, kMinCoins, kMaxCoins), amount);
    co_await gb::WaitForSeconds{kCoinsWaitSeconds};
    if (Stale(run)) co_return;
  }

  if (hasItem) {
    // 9. The unlock block fades in.
    co_await gb::WaitForSeconds{kCoinsWaitSeconds};
    if (Stale(run)) co_return;
    gb::CanvasGroup* block = UnlockContainer.Get();
    if (block) {
      block->alpha = 0;
      block->gameObject().SetActive(true);
      _tween = tweens.To(*this, 0.0f, 1.0f, kUnlockFadeSeconds, [this](float a) {
        if (gb::CanvasGroup* g = UnlockContainer.Get()) g->alpha = a;
      });
      co_await gb::WaitUntil{[this, run] { return Stale(run) || !_tween.IsActive(); }};
      if (Stale(run)) co_return;
    }
    // 10. The fill runs to the new progress.
    const float from = UnlockImage ? UnlockImage->fillAmount : 0.0f;
    // The progress was already raised in step 4, so a track going from 40 to 60 fills from 0.4 to
    // 0.6 here.
    const float to = static_cast<float>(item->UnlockProgress) * 0.01f;
    _tween = tweens.To(*this, from, to, kUnlockFillSeconds, [this](float v) { SetFill(v, true); });
    co_await gb::WaitUntil{[this, run] { return Stale(run) || !_tween.IsActive(); }};
    if (Stale(run)) co_return;

    // 11. A completed item: shake the block and hand over to the unlock screen.
    if (willUnlock) {
      if (block) ShakeBlock(*block);
      co_await gb::WaitForSeconds{kUnlockWaitSeconds};
      // A continue pressed meanwhile has moved the game on: no unlock over the next level.
      if (Stale(run) || !GameController) co_return;
      GameController->ItemUnlocked();
      // Stale is no help after ItemUnlocked, since leaving LevelCompleted makes this run stale by
      // itself. The state is read directly instead, and only if it still waits for an unlock
      // screen and none is up does the game go on from here.
      if (GameModel->State == GameState::ItemUnlocked && !UnlockView::AnyShown(engine())) {
        gb::Log::Warning(std::string("VictoryView: no unlock screen of type ") + ToString(UnlockType) +
                         " shows the unlocked item; going on as after a decline");
        GameController->NextLevel(true);
      }
      co_return;
    }
  }

  // 12. The multiply offer stands.
  if (level > 1)
    if (Analytics* analytics = _links.Facade(engine())) analytics->RewardedSuggested(kExtraCoinsReason, level - 1);
}

void VictoryView::FlyCoins(int number, const gb::UiText* from) {
  // Without an amount text or a rectangle on it, the coins start from the origin.
  glm::vec3 start(0.0f);
  if (const gb::UiRect* rect = from ? from->gameObject().GetComponent<gb::UiRect>() : nullptr)
    start = glm::vec3(rect->rect().center(), 0.0f);
  if (CoinCounterView* counter = engine().FindObjectOfType<CoinCounterView>()) counter->CollectCoins(number, start);
}

void VictoryView::onClaim_Clicked() {
  // Taking the press first lets only one button of this showing move the game on.
  if (!_press.Take()) return;
  Click();
  if (GameController) GameController->NextLevel(true);
}

void VictoryView::onBtnExtraMul_Clicked() {
  if (_press.taken()) return;
  Click();
  gb::Ref<VictoryView> self(this);
  // The callbacks hold a reference, not `this`, because the ad may outlast the view. A shown ad
  // pays the reward before NextLevel leaves the won level; without one the game still goes on,
  // just without the reward. The type is written with its full namespace because the member
  // GameController hides its name.
  OfferRewarded(
      engine(), _links, _press, kExtraCoinsReason, std::nullopt, [self] { return static_cast<bool>(self); },
      [self](bool shown) {
        ::gluebound::GameController* controller = self->GameController;
        if (!controller) return;
        if (shown) controller->EndLevelReward();
        controller->NextLevel(false);
      });
}

void VictoryView::onBtnNo_Clicked() {
  if (!_press.Take()) return;
  Click();
  // The claim button passes a fixed true here, while a decline leaves the choice to the remote
  // setting.
  if (GameController) GameController->NextLevel(DVR::INT_AFTER());
}

}  // namespace gluebound
