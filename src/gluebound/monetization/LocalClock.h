#pragma once

#include <cstdint>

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

  static std::int64_t NowTicks();
  /// Seconds from `from` to `to`; negative when `to` is earlier.
  static double SecondsBetween(std::int64_t from, std::int64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(kTicksPerSecond);
  }
};

}  // namespace gluebound
