#pragma once

#include "platform/clock/Clock.h"

namespace gb {

/// The device's own clocks.
class SystemClock final : public Clock {
public:
  time_point Monotonic() const override { return std::chrono::steady_clock::now(); }
  std::int64_t LocalTicks() const override;
};

}  // namespace gb
