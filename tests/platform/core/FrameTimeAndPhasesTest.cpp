/*
 * Checks how Engine::Frame derives game time and fixed steps from real time, and when phase
 * handlers added or removed during their phase take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace gb {
namespace {

TEST(FrameTime, AStallIsCutToTheLongestFrameTheSimulationAccepts) {
  Engine engine;
  engine.time().maximumDeltaTime = 0.1f;
  engine.time().timeScale = 0.5f;
  engine.Frame(2.0);  // a two-second stall
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 2.0f) << "real time is what it was";
  EXPECT_DOUBLE_EQ(engine.time().unscaledTime, 2.0);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.05f) << "game time takes the cut frame, then the scale";
  EXPECT_NEAR(engine.time().time, 0.05, 1e-9);
  // 2 s is cut to 0.1 s and halved to 0.05 s, which holds two 0.02 s steps with 0.01 s left over.
  EXPECT_EQ(engine.time().fixedStepCount, 2) << "no burst of physics steps after the stall";

  engine.Frame(0.04);  // below the limit: untouched
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.02f);
}

TEST(FramePhases, HandlersMayAddAndRemoveHandlersWhileTheirPhaseRuns) {
  Engine engine;
  std::vector<std::string> calls;
  int second = 0;
  int third = 0;
  // The ids are captured by reference because the handler needs them only when Frame runs it,
  // after first and second have been assigned.
  const int first = engine.AddPhaseHandler(FramePhase::FrameEnd, [&] {
    calls.push_back("first");
    engine.RemovePhaseHandler(first);   // itself, while it runs
    engine.RemovePhaseHandler(second);  // a later one of the same phase: it does not run
    third = engine.AddPhaseHandler(FramePhase::FrameEnd, [&] { calls.push_back("third"); });
  });
  second = engine.AddPhaseHandler(FramePhase::FrameEnd, [&] { calls.push_back("second"); });
  engine.AddPhaseHandler(FramePhase::Render, [&] { calls.push_back("render"); });

  engine.Frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"render", "first", "third"})) << "one added during its phase runs in it";
  calls.clear();
  // The first handler removed itself, so it does not add another third here.
  engine.Frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"render", "third"}));

  engine.RemovePhaseHandler(third);
  calls.clear();
  engine.Frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"render"}));
}

}  // namespace
}  // namespace gb
