#pragma once

namespace gb {

/// False where a build has no threads (the web build without shared memory): work that runs on a
/// thread of its own elsewhere (the save writer, the analytics log) runs on the main thread there.
inline constexpr bool kHasThreads =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    false;
#else
    true;
#endif

}  // namespace gb
