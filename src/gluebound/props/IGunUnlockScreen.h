#pragma once

namespace gluebound {

class ItemModel;

/// The gun unlock screen as a collected gun reaches it: shown with its unlocked item set to
/// `item`. The screens implement it; `CollectibleGun` finds it in the loaded scenes.
class IGunUnlockScreen {
public:
  virtual ~IGunUnlockScreen() = default;
  virtual void ShowGunUnlock(ItemModel& item) = 0;
};

}  // namespace gluebound
