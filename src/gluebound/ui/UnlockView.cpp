/*
 * Runs the two screens that offer an item for a rewarded ad. In UnlockView a state change picks
 * the item and shows the screen, OnShow presents it, and either button ends in onDecisionMade,
 * which loads the next level. GunUnlockView reuses the buttons and Present but takes its item from
 * `unlock`, and its decision only records the result and hides. Both share `current` and `_press`,
 * which lets one press per showing decide.
 */
#include "gluebound/ui/UnlockView.h"

#include <string>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/shop/InventoryModel.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/ShopController.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace gluebound {

namespace {
const bool registeredUnlock = gb::RegisterType<UnlockView>("UnlockView")
                                  .Base<HyperView>()
                                  .Field("UnlockType", &UnlockView::UnlockType)
                                  .Field("UnlockImage", &UnlockView::UnlockImage)
                                  .Field("ClaimButton", &UnlockView::ClaimButton)
                                  .Field("NoButton", &UnlockView::NoButton);
const bool registeredGun = gb::RegisterType<GunUnlockView>("GunUnlockView").Base<UnlockView>();

std::string UnlockReason(const ItemModel& item) { return "Unlock:" + item.ItemName; }
}  // namespace

bool UnlockView::AnyShown(const gb::Engine& engine) {
  // A gun screen is an UnlockView as well, so the cast is what keeps it from counting as an
  // after-victory screen.
  for (const UnlockView* view : engine.FindObjectsOfType<UnlockView>())
    if (!dynamic_cast<const GunUnlockView*>(view) && view->IsViewActive()) return true;
  return false;
}

void UnlockView::Awake() {
  HyperView::Awake();
  if (gb::UiButton* b = ClaimButton.Get()) _claimClicked = b->onClick.SubscribeScoped([this] { onClaim_Clicked(); });
  if (gb::UiButton* b = NoButton.Get()) _noClicked = b->onClick.SubscribeScoped([this] { onBtnNo_Clicked(); });
}

void UnlockView::Start() {
  shopController = engine().FindObjectOfType<ShopController>();
  _links.Find(engine());
  if (!GameModel) return;
  _stateChanged = GameModel->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
  OnStateChanged();
}

void UnlockView::OnDestroy() {
  _stateChanged.Reset();
  _claimClicked.Reset();
  _noClicked.Reset();
}

ShopController* UnlockView::Shop() {
  // Looks again when Start found no controller or has not run yet; the result can still be null,
  // so callers check it.
  if (!shopController) shopController = engine().FindObjectOfType<ShopController>();
  return shopController.Get();
}

void UnlockView::OnStateChanged() {
  ItemModel* item = nullptr;
  if (GameModel->State == GameState::ItemUnlocked)
    if (ShopController* shop = Shop()) item = shop->GetLastUnlockedItemToShow(UnlockType);
  // An item of another type counts as no item, so this screen hides and leaves it to the screen of
  // that type.
  if (item && item->Type == UnlockType) {
    current = item;
    if (!IsViewActive()) Show();
  } else if (IsViewActive()) {
    Hide();
  }
}

void UnlockView::OnShow() {
  _press.NewShowing();
  ShopController* shop = Shop();
  // The item is read here again so that a Show from outside OnStateChanged has one too. This must
  // come before Present, which reports the item to the shop as suggested.
  current = shop ? shop->GetLastUnlockedItemToShow(UnlockType) : nullptr;
  if (!current) return;
  Present();
}

void UnlockView::Present() {
  // After a victory Level already names the next level, so Level 5 reports level 4 as won.
  const int wonLevel = GameModel ? GameModel->Level - 1 : 0;
  if (Analytics* analytics = _links.Facade(engine())) analytics->RewardedSuggested(UnlockReason(*current), wonLevel);
  if (ShopController* shop = Shop()) shop->SuggestUnlock(*current);
  if (gb::UiImage* image = UnlockImage.Get()) image->sprite = current->UnlockFull;
}

void UnlockView::OnHide() { _press.NewShowing(); }

void UnlockView::onClaim_Clicked() {
  // This only looks at the press; OfferRewarded receives `_press` and handles it from there.
  if (_press.taken() || !current) return;
  Click();
  // The ad can end after this view is destroyed. The first callback tells OfferRewarded whether
  // the view still exists, the second uses it.
  gb::Ref<UnlockView> self(this);
  const int wonLevel = GameModel ? GameModel->Level - 1 : 0;
  OfferRewarded(
      engine(), _links, _press, UnlockReason(*current), wonLevel, [self] { return static_cast<bool>(self); },
      [self](bool shown) { self->InstanceOnRewardedShownEvent(shown); });
}

void UnlockView::InstanceOnRewardedShownEvent(bool shown) {
  // The item is bought only when the ad was shown, but the decision counts as a claim either way,
  // so the game goes on.
  if (shown && current)
    if (ShopController* shop = Shop()) shop->PurchaseItem(*current, false);
  onDecisionMade(true, false);
}

void UnlockView::onBtnNo_Clicked() {
  // Takes the press before acting, so a second click or a click on the other button cannot load
  // the next level twice.
  if (!_press.Take()) return;
  Click();
  onDecisionMade(false, true);
}

void UnlockView::onDecisionMade(bool, bool shownInterstitial) {
  if (GameController) GameController->NextLevel(shownInterstitial);
}

void GunUnlockView::OnStateChanged() {
  // Shown only by its caller; a state change while it is up (the player died, the level ended)
  // takes it down.
  if (IsViewActive()) Hide();
}

void GunUnlockView::OnShow() {
  _press.NewShowing();
  current = unlock;
  if (!current) return;
  Present();
}

void GunUnlockView::InstanceOnRewardedShownEvent(bool shown) {
  if (shown && current)
    if (ShopController* shop = Shop()) shop->PurchaseItem(*current, false);
  onDecisionMade(true, false);
}

ItemModel* GunUnlockView::GunById(const std::string& itemId) {
  ShopController* shop = Shop();
  ItemModel* item = shop && shop->Model ? shop->Model->FindById(itemId) : nullptr;
  return item && item->Type == ItemType::Gun ? item : nullptr;
}

bool GunUnlockView::UnlockGun(const std::string& itemId) {
  ItemModel* gun = GunById(itemId);
  // Shop() needs no check here, as GunById returns a gun only when it found a shop.
  if (gun) Shop()->UnlockItem(*gun);
  return gun != nullptr;
}

bool GunUnlockView::ShowGunUnlocked(const std::string& itemId) {
  ItemModel* gun = GunById(itemId);
  if (!gun) return false;
  // The old outcome is cleared and the gun set before Show, because OnShow copies `unlock` into
  // `current`. Showing does not unlock the gun; that is UnlockGun's part.
  isRewarded = false;
  unlock = gun;
  Show();
  return true;
}

void GunUnlockView::onDecisionMade(bool rewarded, bool) {
  // The outcome is stored before hiding, so whoever reacts to the hide already reads the new
  // value.
  isRewarded = rewarded;
  Hide();
}

}  // namespace gluebound
