#pragma once

#include <string>

#include "gluebound/props/Collectible.h"

namespace gluebound {

/// A gun lying on the path: collecting it unlocks `item` and shows the gun unlock view for it,
/// as the gun stage does. Without an item, or with nothing in the scenes to unlock or show it,
/// that step is skipped with one log line. Registered as "CollectibleGun".
class CollectibleGun : public Collectible {
public:
  std::string item;  ///< id of the gun item

  bool collected() const { return _collected; }

  void Collect() override;

private:
  bool _collected = false;
};

}  // namespace gluebound
