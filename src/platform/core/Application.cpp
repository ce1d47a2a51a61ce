/*
 * Stores the requested frame-rate settings within limits: -50 becomes -1, nine vertical blanks
 * become four.
 */
#include "platform/core/Application.h"

#include <algorithm>

namespace gb {

void Application::SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = std::max(framesPerSecond, -1); }

void Application::SetVSyncCount(int count) { _vSyncCount = std::clamp(count, 0, 4); }

}  // namespace gb
