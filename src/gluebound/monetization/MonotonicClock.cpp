#include "gluebound/monetization/MonotonicClock.h"

namespace gluebound {

namespace {

std::function<MonotonicClock::time_point()>& Replacement() {
  static std::function<MonotonicClock::time_point()> now;
  return now;
}

}  // namespace

MonotonicClock::time_point MonotonicClock::Now() {
  return Replacement() ? Replacement()() : std::chrono::steady_clock::now();
}

std::function<MonotonicClock::time_point()> MonotonicClock::Override(std::function<time_point()> now) {
  std::function<time_point()> previous = std::move(Replacement());
  Replacement() = std::move(now);
  return previous;
}

}  // namespace gluebound
