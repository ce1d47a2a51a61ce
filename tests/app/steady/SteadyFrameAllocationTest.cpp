// Heap allocations made by frames of the real game, counted frame by frame by the shared
// counting allocator, which replaces the allocation functions of this test program only.
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/App.h"
#include "gluebound/player/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/CountingAllocator.h"
#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

// Only this thread's allocations count: other threads' work is not the frame's.
using gb::test::t_allocations;

namespace gluebound {
namespace {

// The first frames load the level and grow the buffers that frames then reuse.
constexpr int kWarmUpFrames = 120;
constexpr int kCountedFrames = 600;

// A frame in which the player's state changes is an event: the only one in these runs is a
// stage beginning (the walk crosses its trigger and the player stops to face the enemies). It
// subscribes the stage to the player's death and sorts the crossed triggers: 6 allocations,
// measured. The bound leaves room for a little more, not for per-frame work.
constexpr long kStageBeginAllocations = 8;

// What each counted frame allocated, and what the player was doing at its end.
struct CountedFrames {
  std::array<long, kCountedFrames> allocations{};
  std::array<Player::State, kCountedFrames> playerState{};
  int counted = 0;
};

// Runs the shipped game headless from a fresh data folder: the first level behind the start menu,
// or, with `play`, begun at once. Nobody touches the screen: the player walks the path to the
// first stage, stops there and waits in front of its idle enemies for the rest of the run.
CountedFrames CountAllocationsPerFrame(bool play) {
  gb::test::TempAssetRoot scratch;
  RunOptions o;
  o.headless = true;
  o.frames = kWarmUpFrames + kCountedFrames + 1;
  o.assetsDir = gb::test::SourcePath("assets");
  o.dataDir = scratch.path() + "/data";
  o.autoBegin = play;
  App app(o);
  CountedFrames result;
  gb::Ref<Player> player;
  long before = 0;
  app.engine().AddPhaseHandler(gb::FramePhase::FrameEnd, [&] {
    const int frame = app.engine().time().frameCount;
    if (frame == kWarmUpFrames) {
      player = app.engine().FindObjectOfType<Player>();
      before = t_allocations;
    } else if (frame > kWarmUpFrames && result.counted < kCountedFrames) {
      const long now = t_allocations;
      result.allocations[static_cast<std::size_t>(result.counted)] = now - before;
      const Player* p = player.Get();
      result.playerState[static_cast<std::size_t>(result.counted)] = p ? p->state() : Player::State::None;
      before = now;
      ++result.counted;
    }
  });
  EXPECT_EQ(app.Run(), 0);
  return result;
}

void ExpectOnlyStageBeginningsAllocate(const CountedFrames& frames) {
  ASSERT_EQ(frames.counted, kCountedFrames);
  int walking = 0;
  int waiting = 0;
  int stageBeginnings = 0;
  int overBudget = 0;
  std::ostringstream allocating;
  for (std::size_t i = 0; i < frames.allocations.size(); ++i) {
    const Player::State state = frames.playerState[i];
    const bool changed = i > 0 && state != frames.playerState[i - 1];
    if (changed) ++stageBeginnings;
    else if (state == Player::State::Move) ++walking;
    else if (state == Player::State::Stage) ++waiting;
    const long budget = changed && state == Player::State::Stage ? kStageBeginAllocations : 0;
    if (frames.allocations[i] <= budget) continue;
    if (++overBudget <= 8)
      allocating << " frame " << kWarmUpFrames + 1 + static_cast<int>(i) << " (player state "
                 << static_cast<int>(state) << "): " << frames.allocations[i] << ";";
  }
  EXPECT_EQ(overBudget, 0) << "frames that allocated more than their budget, the first of them:"
                           << allocating.str();
  // The runs must still show what they guard: should the level change, a walk that ends in the
  // warm-up, or a stage never reached, would leave it untested.
  EXPECT_GE(walking, 20) << "frames of the walk to the first stage";
  EXPECT_EQ(stageBeginnings, 1) << "the player stops once, at the first stage";
  EXPECT_GE(waiting, 300) << "frames of waiting in front of the stage's idle enemies";
}

TEST(SteadyFrames, WalkingToAStageAndWaitingInItAllocateNothingBehindTheMenuAndInPlay) {
  gb::LogCapture quiet;
  {
    SCOPED_TRACE("the level behind the start menu");
    ExpectOnlyStageBeginningsAllocate(CountAllocationsPerFrame(/*play=*/false));
  }
  {
    SCOPED_TRACE("the level begun (--auto-begin)");
    ExpectOnlyStageBeginningsAllocate(CountAllocationsPerFrame(/*play=*/true));
  }
}

}  // namespace
}  // namespace gluebound
