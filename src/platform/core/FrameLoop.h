#pragma once

#include <functional>

namespace gb {

/// Drives a run's frames: `frame` runs until it returns false, then `end` runs once and gives the
/// run's exit code.
///
/// Natively this is a loop, and `RunFrames` returns `end`'s code. In the browser the page owns the
/// thread and calls back once per animation frame: `RunFrames` never returns (the caller's locals
/// stay alive, as in a loop), and `end`'s code goes to the page's `Module.onRunEnd(code)`.
int RunFrames(std::function<bool()> frame, std::function<int()> end);

}  // namespace gb
