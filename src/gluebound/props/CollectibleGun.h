#pragma once

#include "gluebound/props/Collectible.h"

namespace gluebound {

class ItemModel;

/// A gun lying on the path: collecting it unlocks `item` through the shop controller and shows
/// the gun unlock screen (`GunUnlockView`) for it, as the gun stage does; once. Without an
/// item, a shop controller or the screen, what is missing is skipped with one log line.
/// Registered as "CollectibleGun".
class CollectibleGun : public Collectible {
public:
  ItemModel* item = nullptr;  ///< the gun item (a data asset)

  bool collected() const { return _collected; }

  void Collect() override;

private:
  bool _collected = false;
};

}  // namespace gluebound
