/*
 * Polls a caller's condition once per frame, giving up when a budget of focused time runs out.
 */
#include "gluebound/framework/core/AdResultWait.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace gluebound {

gb::Routine WaitForAdResult(const std::function<bool()>& ended, bool& timedOut) {
  timedOut = false;
  double waited = 0;
  while (!ended()) {
    if (waited >= kAdResultTimeoutSeconds) {
      timedOut = true;
      co_return;
    }
    co_await gb::NextFrame{};
    // Unscaled time keeps the timeout advancing even while the game's time scale is zero.
    if (gb::Engine::Current().hasFocus()) waited += gb::Time::unscaledDeltaTime();
  }
}

}  // namespace gluebound
