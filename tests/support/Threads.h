#pragma once

#include <gtest/gtest.h>

#include "platform/core/Threads.h"

/// First line of a test that starts threads: where the build has none (the web build, WebAssembly
/// without shared memory) the test is skipped, and says why.
#define GB_SKIP_WITHOUT_THREADS()                                                          \
  if (!gb::kHasThreads) GTEST_SKIP() << "needs threads, and this build has none (the web " \
                                        "build: WebAssembly without shared memory)"
