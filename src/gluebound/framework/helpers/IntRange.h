#pragma once

#include <cstdint>

namespace gluebound {

/// A span of integers. `Random` excludes `max` while `IsInRange` and `ClampValue` include it;
/// `min` is expected not to exceed `max`.
struct IntRange {
  std::int32_t min = 0;
  std::int32_t max = 0;

  /// min <= value <= max.
  bool IsInRange(std::int32_t value) const;
  /// Uniform integer in [min, max), from the global random source; `min` when the span is empty.
  std::int32_t Random() const;
  /// `value` moved to the nearest end when outside.
  std::int32_t ClampValue(std::int32_t value) const;
  /// Clamps `*value` in place.
  void ClampValue(std::int32_t* value) const;
};

}  // namespace gluebound
