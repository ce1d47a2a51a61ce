/*
 * Checks that GB_ASSERT hands a failed condition and its message to the installed hook when
 * kAssertsEnabled is set, and leaves the condition unevaluated otherwise.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Assert.h"

namespace gb {
namespace {

std::string g_failure;

void Record(const AssertFailure& f) { g_failure = std::string(f.message) + " [" + f.condition + "]"; }

TEST(Assert, ABrokenInvariantReachesTheHookInCheckedBuildsAndCostsNothingElsewhere) {
  AssertHook previous = SetAssertHook(Record);
  g_failure.clear();
  int evaluated = 0;
  GB_ASSERT(++evaluated > 0, "holds");
  GB_ASSERT(++evaluated < 0, "the list lost track");
  // Restored before the checks, so that later tests do not report into g_failure.
  SetAssertHook(previous);

  if (kAssertsEnabled) {
    EXPECT_EQ(evaluated, 2);
    EXPECT_EQ(g_failure, "the list lost track [++evaluated < 0]");
  } else {
    EXPECT_EQ(evaluated, 0) << "the condition is not even evaluated";
    EXPECT_EQ(g_failure, "");
  }
}

}  // namespace
}  // namespace gb
