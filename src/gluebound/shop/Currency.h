#pragma once

#include <cstdint>

namespace gluebound {

/// What an item's nominal price is paid in; descriptive only.
enum class Currency : std::int32_t {
  Soft = 0,      ///< coins
  Rewarded = 1,  ///< a rewarded advertisement
};

}  // namespace gluebound
