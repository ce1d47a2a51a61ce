#pragma once

#include "gluebound/props/Collectible.h"

namespace gluebound {

class ItemModel;

/// A gun lying on the path: collecting it unlocks `item` and shows the gun unlock screen for it,
/// as the gun stage does, through `IGunUnlock` (the gun unlock screen implements it); once.
/// Without an item or the screen, or for an item the catalogue has no gun of, that step is
/// skipped with one log line.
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
