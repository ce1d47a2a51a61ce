#pragma once

#include "gluebound/shop/ShopItemView.h"
#include "platform/core/Event.h"

namespace gb {
class UiButton;
}  // namespace gb

namespace gluebound {

class RvShopTabView;

/// A tile of the rewarded tab (guns): a locked gun shows its locked button and hidden picture, an
/// unlocked one the claim button (a rewarded ad) and the lock mark over its tinted thumbnail.
/// Pressing an owned tile selects it; `Unlock` plays the claim effect. Registered as
/// "RvShopItemView".
class RvShopItemView : public ShopItemView {
public:
  gb::Ref<gb::UiButton> UnlockButton;
  gb::Ref<gb::UiButton> LockedButton;
  gb::Ref<gb::GameObject> UnlockFx;
  gb::Ref<RvShopTabView> _rvShopTabView;  ///< the tab above, found at creation

  void Awake() override;
  void OnDestroy() override;
  void Refresh(ItemModel* selected) override;
  bool IsPurchaseAvailable(const ItemModel* model) const override;
  void CompletePurchase(ItemModel& model) override;
  /// Shows the claim effect.
  void Unlock();

private:
  gb::ScopedSubscription<> _unlockClicked;
};

}  // namespace gluebound
