#pragma once

#include <cstdint>
#include <functional>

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

  static std::int64_t NowTicks();
  /// Seconds from `from` to `to`; negative when `to` is earlier.
  static double SecondsBetween(std::int64_t from, std::int64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(kTicksPerSecond);
  }

  /// Replaces the device clock (tests); an empty function restores it. Returns the previous one.
  static std::function<std::int64_t()> Override(std::function<std::int64_t()> now);
};

}  // namespace gluebound
