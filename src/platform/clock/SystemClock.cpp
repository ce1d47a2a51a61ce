/*
 * Derives local date-time ticks from the system clock and the current UTC offset.
 */
#include "platform/clock/SystemClock.h"

#include <ctime>

namespace gb {

std::int64_t SystemClock::LocalTicks() const {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  using Ticks = duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  // Counting from now keeps the fraction of a second that the time_t may lose.
  return kUnixEpochTicks + duration_cast<Ticks>(now.time_since_epoch()).count() +
         static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace gb
