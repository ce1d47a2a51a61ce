#pragma once

#include <chrono>
#include <cstdint>

namespace gb {

/// The two clocks of the device, one per platform: a monotonic one that only moves forward at the
/// rate of real time (what pacing measures with), and the local wall clock as date-time ticks
/// (what records meant to be read as dates use). `SystemClock` is the device's; tests and
/// headless runs give the platform their own.
class Clock {
public:
  using time_point = std::chrono::steady_clock::time_point;

  /// Local date-time ticks are 100-nanosecond intervals since 0001-01-01 00:00 local time.
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  /// Ticks from 0001-01-01 to 1970-01-01.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  virtual ~Clock() = default;
  virtual time_point Monotonic() const = 0;
  /// Jumps when the user or the time zone changes the device's clock.
  virtual std::int64_t LocalTicks() const = 0;
};

}  // namespace gb
