/*
 * Draws a tape tile as either owned or hidden and passes a press on to the tab above it. Purchase
 * means selection here: IsPurchaseAvailable asks whether the tape is already owned, and
 * CompletePurchase hands it to the tab's OnItemSelected_Clicked.
 */
#include "gluebound/shop/SoftShopItemView.h"

#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/SoftShopTabView.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<SoftShopItemView>("SoftShopItemView").Base<ShopItemView>();
}  // namespace

void SoftShopItemView::Awake() {
  ShopItemView::Awake();
  _softShopTabView = gameObject().GetComponentInParent<SoftShopTabView>(/*includeInactive=*/true);
}

void SoftShopItemView::Refresh(ItemModel* selected) {
  // A tile without a model counts as not owned.
  const bool owned = Model && Model->IsPurchased;
  SetOn(HiddenImage, !owned);
  SetOn(LockedImage, false);
  ShowSelection(selected);
  ShowThumb();
}

bool SoftShopItemView::IsPurchaseAvailable(const ItemModel* model) const { return model && model->IsPurchased; }

void SoftShopItemView::CompletePurchase(ItemModel& model) {
  if (SoftShopTabView* tab = _softShopTabView.Get()) tab->OnItemSelected_Clicked(model);
}

}  // namespace gluebound
