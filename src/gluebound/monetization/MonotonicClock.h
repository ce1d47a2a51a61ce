#pragma once

#include <chrono>
#include <functional>

namespace gluebound {

/// A clock that only moves forward at the rate of real time, whatever the user does to the
/// device's date: the time base of ad pacing, so that setting the clock back cannot hold
/// interstitials off and setting it forward cannot bring them early. Main thread only.
class MonotonicClock {
public:
  using time_point = std::chrono::steady_clock::time_point;

  MonotonicClock() = delete;

  static time_point Now();
  /// Replaces the clock (tests); an empty function restores it. Returns the previous one.
  static std::function<time_point()> Override(std::function<time_point()> now);
};

}  // namespace gluebound
