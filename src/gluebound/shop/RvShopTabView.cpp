/*
 * Runs the gun tab: claiming an unlocked gun through a rewarded ad and selecting an owned one.
 * Tiles call in with their item; the tab changes the shop through ShopController, then redraws the
 * tiles and records the action on the screen. Both handlers do nothing while an ad request is
 * pending, so a second press cannot change the selection under it.
 */
#include "gluebound/shop/RvShopTabView.h"

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/core/HyperView.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/monetization/HyperRewarded.h"
#include "gluebound/monetization/Rewarded.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/RvShopItemView.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/shop/ShopView.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<RvShopTabView>("RvShopTabView").Base<ShopTabViewBase>();

// Gives 0 when there is no game model, so recording an action still works without one.
int MoneyOf(const gb::Engine& engine) {
  const GameModelSource* source = GameModelSource::Find(engine);
  const GameModel* model = source ? source->GameModel() : nullptr;
  return model ? model->Money : 0;
}
}  // namespace

void RvShopTabView::Awake() {
  ShopTabViewBase::Awake();
  rewarded = engine().FindObjectOfType<Rewarded>();
  analytics = engine().FindObjectOfType<Analytics>();
  _hyperRewarded = engine().FindObjectOfType<HyperRewarded>();
  PopulateItems();
}

void RvShopTabView::OnEnable() {
  ShopController* shop = Shop();
  Refresh(shop ? shop->GetSelectedGun() : nullptr);
}

void RvShopTabView::OnUnlock_Clicked(ItemModel& item) {
  if (RequestPending()) return;
  HyperView::Click();
  Selected = &item;
  gb::Ref<RvShopTabView> self(this);
  ItemModel* pressed = &item;
  // The claim is for the tile pressed: `Selected` may name another tile by the time the ad ends.
  RequestRewarded("Shop Gun", [self, pressed](bool shown) {
    // An ad that was not shown grants nothing and leaves the tiles as they are.
    if (!shown) return;
    ShopController* shop = self->Shop();
    if (!shop) return;
    const int money = MoneyOf(self->engine());
    // Owns, selects and saves the gun in one call. It must come before the refresh, since the
    // tiles draw their buttons from IsPurchased. The false keeps the new-items badge off.
    shop->PurchaseItem(*pressed, false);
    for (ShopItemView* tile : self->Tiles()) {
      tile->Refresh(pressed);
      // Unlock follows Refresh because Refresh switches the effect off.
      if (tile->Model == pressed)
        if (auto* rv = dynamic_cast<RvShopItemView*>(tile)) rv->Unlock();
    }
    // The balance before and after is the same number, as no money is taken for a gun.
    if (ShopView* screen = self->Screen()) screen->Record({0, "claimGun", pressed->ItemName, 0, money, money});
  });
}

void RvShopTabView::OnUse_Clicked(ItemModel& item) {
  if (RequestPending()) return;
  HyperView::Click();
  Selected = &item;
  ShopController* shop = Shop();
  if (!shop) return;
  // Searches all gun tiles the engine knows, inactive ones too, and not just this tab's, so no
  // other tile of the same type keeps an old highlight.
  const std::vector<RvShopItemView*> tiles = engine().FindObjectsOfType<RvShopItemView>(/*includeInactive=*/true);
  for (RvShopItemView* tile : tiles) {
    if (!tile->Model || tile->Model->Type != item.Type) continue;
    tile->Deselect();
    tile->Refresh(&item);
  }
  shop->SaveSelectedItem(item);
  for (RvShopItemView* tile : tiles)
    if (tile->Model == &item) tile->Select(true);
  const int money = MoneyOf(engine());
  if (ShopView* screen = Screen()) screen->Record({0, "select", item.ItemName, 0, money, money});
}

}  // namespace gluebound
