#pragma once

#include <chrono>

namespace gluebound {

/// A clock that only moves forward at the rate of real time, whatever the user does to the
/// device's date: the time base of ad pacing, so that setting the clock back cannot hold
/// interstitials off and setting it forward cannot bring them early. Read from the current
/// engine's platform (`gb::Clock::Monotonic`). Main thread only.
class MonotonicClock {
public:
  using time_point = std::chrono::steady_clock::time_point;

  MonotonicClock() = delete;

  static time_point Now();
};

}  // namespace gluebound
