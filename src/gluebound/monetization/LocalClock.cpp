#include "gluebound/monetization/LocalClock.h"

#include <chrono>
#include <ctime>

namespace gluebound {

namespace {

std::function<std::int64_t()>& Replacement() {
  static std::function<std::int64_t()> now;
  return now;
}

std::int64_t DeviceTicks() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  using Ticks = duration<std::int64_t, std::ratio<1, LocalClock::kTicksPerSecond>>;
  return LocalClock::kUnixEpochTicks + duration_cast<Ticks>(now.time_since_epoch()).count() +
         static_cast<std::int64_t>(local.tm_gmtoff) * LocalClock::kTicksPerSecond;
}

}  // namespace

std::int64_t LocalClock::NowTicks() { return Replacement() ? Replacement()() : DeviceTicks(); }

std::function<std::int64_t()> LocalClock::Override(std::function<std::int64_t()> now) {
  std::function<std::int64_t()> previous = std::move(Replacement());
  Replacement() = std::move(now);
  return previous;
}

}  // namespace gluebound
