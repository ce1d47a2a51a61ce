#pragma once

#include "platform/clock/Clock.h"

namespace gb {

/// Clocks that move only when told to (tests): both start at a fixed moment (the local one in
/// November 2023), and a test may set either on its own, as a user changing the date does.
class ManualClock final : public Clock {
public:
  time_point monotonic{std::chrono::hours(1)};
  std::int64_t localTicks = kUnixEpochTicks + 1'700'000'000LL * kTicksPerSecond;

  time_point Monotonic() const override { return monotonic; }
  std::int64_t LocalTicks() const override { return localTicks; }

  /// Moves both clocks forward by the same real time.
  void Advance(double seconds) {
    monotonic += std::chrono::duration_cast<time_point::duration>(std::chrono::duration<double>(seconds));
    localTicks += static_cast<std::int64_t>(seconds * kTicksPerSecond);
  }
};

}  // namespace gb
