/*
 * Reads the steady clock from the platform of the engine current at the call.
 */
#include "gluebound/monetization/MonotonicClock.h"

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"

namespace gluebound {

MonotonicClock::time_point MonotonicClock::Now() { return gb::Engine::Current().platform().clock().Monotonic(); }

}  // namespace gluebound
