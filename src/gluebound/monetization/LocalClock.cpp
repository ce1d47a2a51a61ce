/*
 * Reads the local wall clock through the current engine's platform at each call.
 */
#include "gluebound/monetization/LocalClock.h"

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"

namespace gluebound {

std::int64_t LocalClock::NowTicks() { return gb::Engine::Current().platform().clock().LocalTicks(); }

}  // namespace gluebound
