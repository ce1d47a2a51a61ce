/*
 * Shows one gun tile and passes its presses to the tab above it. Awake finds that tab and
 * subscribes to the claim button, Refresh picks the button that fits the item's state, and the tab
 * decides what a press does.
 */
#include "gluebound/shop/RvShopItemView.h"

#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/RvShopTabView.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<RvShopItemView>("RvShopItemView")
                            .Base<ShopItemView>()
                            .Field("UnlockButton", &RvShopItemView::UnlockButton)
                            .Field("LockedButton", &RvShopItemView::LockedButton)
                            .Field("UnlockFx", &RvShopItemView::UnlockFx);
}  // namespace

void RvShopItemView::Awake() {
  ShopItemView::Awake();
  _rvShopTabView = gameObject().GetComponentInParent<RvShopTabView>(/*includeInactive=*/true);
  if (gb::UiButton* button = UnlockButton.Get())
    _unlockClicked = button->onClick.SubscribeScoped([this] {
      if (RvShopTabView* tab = _rvShopTabView.Get(); tab && Model) tab->OnUnlock_Clicked(*Model);
    });
}

// The handler captures this, so the subscription must end before the tile is gone.
void RvShopItemView::OnDestroy() { _unlockClicked.Reset(); }

void RvShopItemView::Refresh(ItemModel* selected) {
  // Each refresh ends the claim effect, so Unlock has to be called after Refresh, as RvShopTabView
  // does.
  SetOn(UnlockFx, false);
  ShopItemView::Refresh(selected);
  const bool owned = Model && Model->IsPurchased;
  const bool unlocked = Model && Model->IsUnlocked();
  // At most one of the two buttons shows: progress 100 and not owned gives the claim button,
  // progress 60 the locked one, an owned gun neither. A tile without a Model counts as locked.
  if (gb::UiButton* b = UnlockButton.Get()) b->SetVisible(!owned && unlocked);
  if (gb::UiButton* b = LockedButton.Get()) b->SetVisible(!owned && !unlocked);
  ShowSelection(selected);
  if (Model && selected == Model) Select(false);
}

bool RvShopItemView::IsPurchaseAvailable(const ItemModel* model) const { return model && model->IsPurchased; }

void RvShopItemView::CompletePurchase(ItemModel& model) {
  if (RvShopTabView* tab = _rvShopTabView.Get()) tab->OnUse_Clicked(model);
}

void RvShopItemView::Unlock() { SetOn(UnlockFx, true); }

}  // namespace gluebound
