#pragma once

#include "platform/core/Asset.h"

namespace gluebound {

/// Economy constants (a data asset, not persisted), reached through the game controller.
/// Registered as "GlobalsModel".
class GlobalsModel : public gb::Asset {
public:
  int TapeUnlockPrice = 500;  ///< coins for one random tape unlock
  int TapeUnlockRewardedDiscount =
      50;          ///< percent of the price charged when offered with a rewarded ad, 0..100
  int WinMul = 3;  ///< coin multiplier of the victory reward offered with a rewarded ad
};

}  // namespace gluebound
