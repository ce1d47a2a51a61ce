#pragma once

#include <cstdint>
#include <limits>

#include "platform/clock/Clock.h"

namespace gluebound {

/// The device's local wall clock as date-time ticks: 100-nanosecond intervals since 0001-01-01
/// 00:00 local time, read from the current engine's platform (`gb::Clock::LocalTicks`). It jumps
/// when the user or the time zone changes it; only records meant to be read as dates (analytics)
/// use it. Main thread only.
class LocalClock {
public:
  LocalClock() = delete;

  static constexpr std::int64_t kTicksPerSecond = gb::Clock::kTicksPerSecond;
  /// Ticks from 0001-01-01 to 1970-01-01.
  static constexpr std::int64_t kUnixEpochTicks = gb::Clock::kUnixEpochTicks;

  /// Ticks of 9999-12-31 23:59:59.9999999, the last date-time there is.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  static std::int64_t NowTicks();
  /// True for a date-time after 0001-01-01 00:00 and up to kMaxTicks. Saved times come from
  /// outside and may be anything; one outside this range is unknown, not a date.
  static bool IsDate(std::int64_t ticks) { return ticks > 0 && ticks <= kMaxTicks; }
  /// Seconds from `from` to `to`; negative when `to` is earlier. The difference saturates at the
  /// ends of the 64-bit range instead of overflowing.
  static double SecondsBetween(std::int64_t from, std::int64_t to) {
    std::int64_t ticks = 0;
    if (__builtin_sub_overflow(to, from, &ticks))
      ticks = to > from ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
  }
};

}  // namespace gluebound
