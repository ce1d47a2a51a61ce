/*
 * Routes failed assertions through one process-wide hook, shared by all engines and threads
 * without locking.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace gb {
namespace {

void AbortWithMessage(const AssertFailure& f) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", f.file, f.line, f.message, f.condition);
  std::abort();
}

AssertHook g_hook = AbortWithMessage;

}  // namespace

AssertHook SetAssertHook(AssertHook hook) {
  AssertHook previous = g_hook;
  g_hook = hook ? hook : AbortWithMessage;
  return previous;
}

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  // A hook that returns lets execution continue past the failed check, so callers may still need a
  // fallback.
  g_hook({condition, message, file, line});
}

}  // namespace gb
