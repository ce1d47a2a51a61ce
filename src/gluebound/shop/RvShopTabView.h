#pragma once

#include "gluebound/shop/ShopTabViewBase.h"

namespace gluebound {

class Analytics;
class Rewarded;

/// The rewarded tab: the guns. An unlocked gun's claim button grants it after a rewarded ad
/// ("Shop Gun"): owned, selected, its effect played. Pressing an owned tile selects it.
/// Registered as "RvShopTabView".
class RvShopTabView : public ShopTabViewBase {
public:
  gb::Ref<Rewarded> rewarded;
  gb::Ref<Analytics> analytics;

  void Awake() override;
  void OnEnable() override;

  void OnUnlock_Clicked(ItemModel& item);
  void OnUse_Clicked(ItemModel& item);
};

}  // namespace gluebound
