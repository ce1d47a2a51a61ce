/*
 * Breaks invariants on purpose and checks what the assert hook is told. Each test swaps in a hook
 * that stores the failure in a global, runs the breaking code, compares the stored text and puts
 * the previous hook back. The hooks return normally, so the code after a failed assert goes on
 * running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/RoutineFramePool.h"

namespace gb {
namespace {

std::string g_failure;

void Record(const AssertFailure& f) { g_failure = std::string(f.message) + " [" + f.condition + "]"; }

TEST(Assert, ABrokenInvariantReachesTheHookInCheckedBuildsAndCostsNothingElsewhere) {
  AssertHook previous = SetAssertHook(Record);
  g_failure.clear();
  // Counts evaluations. In a checked build the first assert makes it 1 (1 > 0 holds) and the
  // second makes it 2 (2 < 0 fails); elsewhere it stays 0.
  int evaluated = 0;
  GB_ASSERT(++evaluated > 0, "holds");
  GB_ASSERT(++evaluated < 0, "the list lost track");
  SetAssertHook(previous);

  if (kAssertsEnabled) {
    EXPECT_EQ(evaluated, 2);
    EXPECT_EQ(g_failure, "the list lost track [++evaluated < 0]");
  } else {
    EXPECT_EQ(evaluated, 0) << "the condition is not even evaluated";
    EXPECT_EQ(g_failure, "");
  }
}

// Each guarded invariant of the engine's bookkeeping names itself when broken on purpose. Only
// checked builds (debug, the sanitizers, GLUEBOUND_VALIDATE) evaluate them.
std::vector<std::string> g_failures;
void Collect(const AssertFailure& f) { g_failures.emplace_back(f.message); }

TEST(Assert, EnginesEndingOutOfOrderAndFramesFreedOnAnotherThreadAreCaught) {
  if (!kAssertsEnabled) GTEST_SKIP() << "asserts are compiled out of this build";
  AssertHook previous = SetAssertHook(Collect);
  g_failures.clear();

  // Another engine may already be current, so the test returns to this value instead of assuming
  // null.
  Engine* outer = Engine::TryCurrent();
  auto first = std::make_unique<Engine>();
  auto second = std::make_unique<Engine>();
  first.reset();  // the second still runs
  EXPECT_EQ(Engine::TryCurrent(), second.get());
  second.reset();
  EXPECT_EQ(Engine::TryCurrent(), outer) << "the second does not bring back the first";
  ASSERT_EQ(g_failures.size(), 1u);
  EXPECT_NE(g_failures[0].find("engines end in the reverse order"), std::string::npos) << g_failures[0];

  g_failures.clear();
  void* frame = RoutineFramePool::Allocate(48);
  // The join makes the hook's write to g_failures finish before it is read below. The allocating
  // thread is this one, still running, which is the case the message names.
  std::thread([&] { RoutineFramePool::Free(frame, 48); }).join();
  ASSERT_EQ(g_failures.size(), 1u);
  EXPECT_EQ(g_failures[0], "a routine frame was freed on another thread while its own still runs");
  SetAssertHook(previous);
}

}  // namespace
}  // namespace gb
