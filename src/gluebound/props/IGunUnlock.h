#pragma once

#include <string>

namespace gluebound {

/// What a collected gun asks of the shop and the screens: unlock the item and show the gun
/// unlock view for it. The gun unlock screen implements it; `CollectibleGun` finds it in the
/// loaded scenes.
class IGunUnlock {
public:
  virtual ~IGunUnlock() = default;
  /// Unlocks the gun item `itemId`; false when there is no such item.
  virtual bool UnlockGun(const std::string& itemId) = 0;
  /// Shows the gun unlock view with its unlocked item set to `itemId`; false without a view.
  virtual bool ShowGunUnlocked(const std::string& itemId) = 0;
};

}  // namespace gluebound
