#pragma once

#include <cstdint>

namespace gluebound {

/// What an item is; the numbers are part of the item files.
enum class ItemType : std::int32_t {
  Tape = 0,  ///< a tape skin: the look of the thrown tape and of the gun that fires it
  Gun = 1,   ///< a gun object together with the tape it fires
};

/// "Tape" or "Gun"; a value outside the enumeration gives "ItemType(N)".
const char* ToString(ItemType type);

}  // namespace gluebound
