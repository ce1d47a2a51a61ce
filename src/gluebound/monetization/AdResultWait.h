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
/// reported in the frame that used the time up still counts as an end.
gb::Routine WaitForAdResult(std::function<bool()> ended, bool& timedOut);

}  // namespace gluebound
