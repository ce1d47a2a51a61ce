#pragma once

#include <functional>

#include "platform/core/Routine.h"

namespace gluebound {

/// Focused seconds a full-screen ad may take to report its end before the game goes on without
/// it. The ad holds the focus while it shows, so only time back in the game counts: a lost close
/// notification cannot freeze the flow, and a long video is never cut short.
inline constexpr double kAdResultTimeoutSeconds = 60;

/// Waits, from the next frame on, until `ended` is true or kAdResultTimeoutSeconds of focused
/// unscaled time have passed; `timedOut` tells which. `ended` is asked before the time, so an end
/// reported in the frame that used the time up still counts as an end. `ended` is a named object
/// of the caller that outlives the wait: the compiler mishandles temporaries with destructors in
/// a co_await expression (it destroys them twice), so none is passed in.
gb::Routine WaitForAdResult(const std::function<bool()>& ended, bool& timedOut);

}  // namespace gluebound
