#pragma once

namespace gb {

/// Where and why an invariant broke.
struct AssertFailure {
  const char* condition;
  const char* message;
  const char* file;
  int line;
};

/// Called when a `GB_ASSERT` fails. The default writes the failure to standard error and aborts:
/// a broken invariant is a bug, and running on would only move the crash somewhere less telling.
using AssertHook = void (*)(const AssertFailure&);

/// Installs `hook` (null restores the default) and returns the one it replaces; tests install
/// one that records or throws.
AssertHook SetAssertHook(AssertHook hook);

/// Reports a failed assertion through the installed hook.
void AssertFailed(const char* condition, const char* message, const char* file, int line);

#if defined(GLUEBOUND_ASSERTS)
inline constexpr bool kAssertsEnabled = true;
#else
inline constexpr bool kAssertsEnabled = false;
#endif

}  // namespace gb

/// Checks an invariant of the engine's own bookkeeping, one that no input can break. Bad input
/// (a wrong scene file, a call on a destroyed object) is a logged error instead, in every build.
/// On in debug, sanitizer and GLUEBOUND_VALIDATE builds; elsewhere the condition is not evaluated
/// (but still compiled, so it cannot rot).
#if defined(GLUEBOUND_ASSERTS)
#define GB_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::gb::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define GB_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
