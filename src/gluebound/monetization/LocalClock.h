#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace gluebound {

/// The device's local wall clock as date-time ticks: 100-nanosecond intervals since 0001-01-01
/// 00:00 local time. It jumps when the user or the time zone changes it; only records meant to be
/// read as dates (analytics) use it. Main thread only.
class LocalClock {
public:
  LocalClock() = delete;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  /// Ticks from 0001-01-01 to 1970-01-01.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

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

  /// Replaces the device clock (tests); an empty function restores it. Returns the previous one.
  static std::function<std::int64_t()> Override(std::function<std::int64_t()> now);
};

}  // namespace gluebound
