#pragma once

#include <cstdint>

namespace gluebound {

/// Rarity class of an item; descriptive only, no rule reads it.
enum class ItemRarity : std::int32_t {
  Common = 0,
  Uncommon = 1,
  Rare = 2,
  Epic = 3,
  Legendary = 4,
  Relic = 5,
};

}  // namespace gluebound
