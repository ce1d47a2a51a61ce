/*
 * Runs the coins tab: two ways to buy a random tape, and the selection of owned ones. The shop
 * controller decides prices, availability and which tape comes out; this code checks with it,
 * calls it, then redraws tiles and buttons. The three press handlers do nothing while a rewarded
 * request is pending, so neither the balance nor the selection is changed from this tab in the
 * meantime. Completed actions are recorded on the shop screen with the balance before and after.
 */
#include "gluebound/shop/SoftShopTabView.h"

#include <string>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/core/HyperView.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/monetization/HyperRewarded.h"
#include "gluebound/monetization/Rewarded.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/shop/ShopView.h"
#include "gluebound/shop/SoftShopItemView.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<SoftShopTabView>("SoftShopTabView")
                            .Base<ShopTabViewBase>()
                            .Field("UnlockRandomButton", &SoftShopTabView::UnlockRandomButton)
                            .Field("UnlockRewardedButton", &SoftShopTabView::UnlockRewardedButton)
                            .Field("UnlockRandomText", &SoftShopTabView::UnlockRandomText)
                            .Field("UnlockRewardText", &SoftShopTabView::UnlockRewardText);

// Names both the rewarded request and the analytics event of the plain purchase.
constexpr const char* kReason = "Shop Random Tape";
}  // namespace

void SoftShopTabView::Awake() {
  ShopTabViewBase::Awake();
  if (GameModelSource* source = GameModelSource::Find(engine()))
    gameController = source->Controller();
  rewarded = engine().FindObjectOfType<Rewarded>();
  analytics = engine().FindObjectOfType<Analytics>();
  _hyperRewarded = engine().FindObjectOfType<HyperRewarded>();
  if (gb::UiButton* b = UnlockRandomButton.Get())
    _randomClicked = b->onClick.SubscribeScoped([this] { ButtonUnlockRandom_Clicked(); });
  if (gb::UiButton* b = UnlockRewardedButton.Get())
    _rewardedClicked = b->onClick.SubscribeScoped([this] { ButtonUnlockRewarded_Clicked(); });
  PopulateItems();
  RefreshButtons();
}

void SoftShopTabView::OnEnable() {
  ShopController* shop = Shop();
  Refresh(shop ? shop->GetSelectedTape() : nullptr);
  RefreshButtons();
}

void SoftShopTabView::OnDestroy() {
  _randomClicked.Reset();
  _rewardedClicked.Reset();
}

// Looks the model up on each call, so the result is the current balance; without a source or model
// it is 0.
int SoftShopTabView::Money() const {
  const GameModelSource* source = GameModelSource::Find(engine());
  const GameModel* model = source ? source->GameModel() : nullptr;
  return model ? model->Money : 0;
}

// Has to run again after anything that changes the balance or the tapes left, since nothing here
// listens for such changes. Without a shop both buttons are hidden and both prices read 0.
void SoftShopTabView::RefreshButtons() {
  ShopController* shop = Shop();
  const bool any = shop && shop->HasUnlockableTapes();
  const int full = shop ? shop->GetTapeUnlockPrice(false) : 0;
  const int discounted = shop ? shop->GetTapeUnlockPrice(true) : 0;
  const int money = Money();
  if (gb::UiButton* b = UnlockRandomButton.Get()) {
    b->SetVisible(any);
    // A balance equal to the price is enough. With 300 coins, a full price of 500 and a discounted
    // price of 250, only the rewarded button can be pressed.
    b->interactable = money >= full;
  }
  if (gb::UiButton* b = UnlockRewardedButton.Get()) {
    b->SetVisible(any);
    b->interactable = money >= discounted;
  }
  if (gb::UiText* t = UnlockRandomText.Get()) t->text = std::to_string(full);
  if (gb::UiText* t = UnlockRewardText.Get()) t->text = std::to_string(discounted);
}

void SoftShopTabView::ShowBought(ItemModel* tape) {
  Refresh(tape);
  RefreshButtons();
  ScrollToItem(tape);
}

void SoftShopTabView::ButtonUnlockRandom_Clicked() {
  if (RequestPending()) return;
  HyperView::Click();
  ShopController* shop = Shop();
  // The argument is the discount in percent: 0 asks about the full price, and the rewarded handler
  // passes the shop's own discount.
  if (!shop || !shop->CanUnlockRandomTape(0)) return;
  // Balance and price are read before the unlock, which can change both; the record takes the new
  // balance afterwards.
  const int before = Money();
  const int price = shop->GetTapeUnlockPrice(false);
  ItemModel* tape = shop->UnlockRandomTape(false);
  ShowBought(tape);
  if (Analytics* a = analytics.Get()) a->DesignEvent(kReason);
  if (tape)
    if (ShopView* screen = Screen()) screen->Record({0, "randomTape", tape->ItemName, price, before, Money()});
}

void SoftShopTabView::ButtonUnlockRewarded_Clicked() {
  if (RequestPending()) return;
  HyperView::Click();
  ShopController* shop = Shop();
  if (!shop || !shop->CanUnlockRandomTape(shop->RewardedDiscountPercent())) return;
  gb::Ref<SoftShopTabView> self(this);
  // The price and balance are read again when the result arrives, not at the press, so the record
  // describes the moment of the unlock. An ad that was not shown buys nothing.
  RequestRewarded(kReason, [self](bool shown) {
    if (!shown) return;
    ShopController* controller = self->Shop();
    if (!controller) return;
    const int before = self->Money();
    const int price = controller->GetTapeUnlockPrice(true);
    ItemModel* tape = controller->UnlockRandomTape(true);
    self->ShowBought(tape);
    if (tape)
      if (ShopView* screen = self->Screen())
        screen->Record({0, "randomTapeRewarded", tape->ItemName, price, before, self->Money()});
  });
}

void SoftShopTabView::OnItemSelected_Clicked(ItemModel& item) {
  if (RequestPending()) return;
  HyperView::Click();
  ShopController* shop = Shop();
  if (!shop) return;
  // Searches all loaded tiles, inactive ones included, so tiles on pages out of view lose their
  // old highlight too; the type check leaves tiles of other item kinds alone.
  const std::vector<SoftShopItemView*> tiles = engine().FindObjectsOfType<SoftShopItemView>(/*includeInactive=*/true);
  for (SoftShopItemView* tile : tiles) {
    if (!tile->Model || tile->Model->Type != item.Type) continue;
    tile->Deselect();
    // The new item is passed in directly because the shop has not saved it yet at this point.
    tile->Refresh(&item);
  }
  shop->SaveSelectedItem(item);
  // The highlight follows what the shop reports after saving, not the pressed item, and goes to
  // the first matching tile.
  const ItemModel* selected = shop->GetSelectedTape();
  for (SoftShopItemView* tile : tiles)
    if (tile->Model && tile->Model->Type == item.Type && tile->Model == selected) {
      tile->Select(false);
      break;
    }
  const int money = Money();
  if (ShopView* screen = Screen()) screen->Record({0, "select", item.ItemName, 0, money, money});
}

}  // namespace gluebound
