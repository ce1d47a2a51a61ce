#pragma once

#include "gluebound/shop/ShopItemView.h"

namespace gluebound {

class SoftShopTabView;

/// A tile of the coins tab (tape skins): every item that is not owned shows its hidden picture;
/// pressing an owned tile selects it. Registered as "SoftShopItemView".
class SoftShopItemView : public ShopItemView {
public:
  gb::Ref<SoftShopTabView> _softShopTabView;  ///< the tab above, found at creation

  void Awake() override;
  void Refresh(ItemModel* selected) override;
  bool IsPurchaseAvailable(const ItemModel* model) const override;
  void CompletePurchase(ItemModel& model) override;
};

}  // namespace gluebound
