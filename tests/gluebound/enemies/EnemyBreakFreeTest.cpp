/*
 * Follows an enemy as it breaks free of its tapes: when it may start, when the tapes tear, and
 * when the body is released. The start switches movement off and plays a clip, the clip's event or
 * else a time-out tears the tapes, and a second later the halves unlock, the event fires and the
 * enemy may move again. The tests wait on the world's clock and watch the tapes through
 * references, which turn empty when a tape is gone.
 */
#include <gtest/gtest.h>

#include "gluebound/enemies/EnemyBodyLocker.h"
#include "gluebound/enemies/EnemyWorld.h"

namespace gluebound {
namespace {

using test::EnemyWorld;

constexpr float kAfterFirst = 2, kAfterLast = 1.5f, kBetween = 4;

Enemy* BreakingFreeEnemy(EnemyWorld& w) {
  Enemy* enemy = w.Spawn({0, 0, 0}, [](Enemy& e) {
    e.ConfigBreakFree.Enabled = true;
    e.ConfigBreakFree.MinDelayAfterFirstTape = kAfterFirst;
    e.ConfigBreakFree.MinDelayAfterLastTape = kAfterLast;
    e.ConfigBreakFree.MinDelayBetweenBreakFree = kBetween;
  });
  w.Frames(1);
  enemy->Aggression();  // only a walking enemy breaks free
  return enemy;
}

// The time is absolute on the world's clock. The loop stops on the first frame at or past it, so
// checks around a deadline keep a margin of 0.1 s on either side.
void RunUntil(EnemyWorld& w, float time) {
  while (w.Now() < time) w.Frames(1);
}

/// A torn tape dissolves, then goes.
bool TapeTorn(const gb::Ref<Tape>& tape) { return !tape || tape->Destroyed(); }

TEST(EnemyBreakFreeTest, StartsOnlyOnceEveryDelayHasPassed) {
  struct Case {
    const char* what;
    float firstTape, lastTape;  // seconds since the level was loaded
    float tooEarly, late;
  };
  // A start needs the latest of three deadlines. One tape at 0.2 s gives 2.2, 1.7 and 4, so 4
  // decides; one at 5 s gives 7, 6.5 and 4, so 7 decides; tapes at 5 and 6.6 s give 7, 8.1 and 4,
  // so 8.1 decides.
  const Case cases[] = {
      {"since the level loaded (no break-free yet)", 0.2f, 0.2f, kBetween - 0.1f, kBetween + 0.1f},
      {"since the first tape", 5, 5, 5 + kAfterFirst - 0.1f, 5 + kAfterFirst + 0.1f},
      {"since the last tape", 5, 6.6f, 6.6f + kAfterLast - 0.1f, 6.6f + kAfterLast + 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyWorld w;
    Enemy* enemy = BreakingFreeEnemy(w);
    RunUntil(w, c.firstTape);
    w.Glue({EnemyWorld::Bone(enemy, "LeftArm")});
    if (c.lastTape > c.firstTape) {
      RunUntil(w, c.lastTape);
      w.Glue({EnemyWorld::Bone(enemy, "RightArm")});
    }
    RunUntil(w, c.tooEarly);
    EXPECT_FALSE(enemy->breakFreeInProcess());
    RunUntil(w, c.late);
    EXPECT_TRUE(enemy->breakFreeInProcess());
  }
}

TEST(EnemyBreakFreeTest, TearsAtTheClipsTearMomentThenFreesTheWholeBody) {
  EnemyWorld w;
  Enemy* enemy = BreakingFreeEnemy(w);
  int freed = 0;
  enemy->OnBrakeFree.Subscribe([&](Enemy*) { ++freed; });
  const gb::Ref<Tape> tape = w.Glue({EnemyWorld::Bone(enemy, "Spine"), EnemyWorld::Bone(enemy, "LeftLeg")});
  enemy->OnAttachedToFixedBody();
  EnemyBodyLocker* locker = enemy->enemyBodyLocker();
  ASSERT_TRUE(locker->UpperLocked() && locker->LowerLocked());
  while (!enemy->breakFreeInProcess()) w.Frames(1);
  const float started = w.Now();
  EXPECT_FALSE(enemy->overrideCanMove());

  // Both halves are locked, yet the clip plays at the enemy's own speed and reaches its tear.
  w.Frames(3);
  // A lock otherwise takes the speed to 0 above and 0.2 below, at which the clip would stall
  // before its tear.
  EXPECT_FLOAT_EQ(EnemyWorld::AnimatorOf(enemy)->GetFloat("SpeedUpper"), enemy->animationSpeed);
  EXPECT_FLOAT_EQ(EnemyWorld::AnimatorOf(enemy)->GetFloat("SpeedLower"), enemy->animationSpeed);
  while (!TapeTorn(tape) && w.Now() - started < Enemy::kBreakFreeTimeout) w.Frames(1);
  EXPECT_TRUE(TapeTorn(tape));
  EXPECT_LT(w.Now() - started, 1.5f) << "torn by the clip's event, not by the time-out";
  EXPECT_EQ(enemy->attachedTapeCount(), 0u);
  EXPECT_EQ(freed, 0) << "the body comes free a second after the tear";
  gb::GameObject* fx = w.engine.Find("EnemyBreakFreeFX");
  ASSERT_NE(fx, nullptr) << "a burst over the head";
  EXPECT_NEAR(fx->transform().position().y, 3.0f, 0.2f);
  // A reference rather than the bare pointer, because the burst is gone by the last check and a
  // bare pointer could not show that.
  const gb::Ref<gb::GameObject> burst = fx;

  w.Seconds(1.05);
  EXPECT_EQ(freed, 1);
  EXPECT_FALSE(locker->UpperLocked() || locker->LowerLocked());
  EXPECT_FLOAT_EQ(locker->UpperSpeed(), 1.0f);
  EXPECT_FALSE(enemy->Bounded());
  EXPECT_FALSE(enemy->attachedToFixedBody());
  EXPECT_TRUE(enemy->overrideCanMove());
  EXPECT_FALSE(enemy->breakFreeInProcess());
  EXPECT_EQ(enemy->boundCount(), 1) << "a freed enemy keeps its binds";
  w.Seconds(2.5);
  EXPECT_FALSE(burst) << "the burst goes once it is over";
}

// A torn tape dissolves for a second; something else may destroy it meanwhile (here the
// out-of-sight rule). The tear-off ends with the tape (under the address sanitizer this reads
// no freed memory) and the enemy is still freed.
TEST(EnemyBreakFreeTest, ATornTapeDestroyedWhileItDissolvesIsLeftAlone) {
  for (const bool byOutOfSight : {true, false}) {
    SCOPED_TRACE(byOutOfSight ? "out of sight" : "destroyed outright");
    EnemyWorld w;
    // Shorter than the second a torn tape takes to dissolve, so the out-of-sight rule strikes in
    // the middle of it.
    w.config._destroyOnUnVisibleTime = 0.3f;
    Enemy* enemy = BreakingFreeEnemy(w);
    int freed = 0;
    enemy->OnBrakeFree.Subscribe([&](Enemy*) { ++freed; });
    const gb::Ref<Tape> tape = w.Glue({EnemyWorld::Bone(enemy, "LeftArm")});
    while (!TapeTorn(tape)) w.Frames(1);
    ASSERT_TRUE(tape) << "dissolving, not gone yet";
    if (byOutOfSight)
      tape->DestroyOnUnvisible = true;  // no camera: never seen
    else
      w.engine.Destroy(&tape->gameObject());
    w.Seconds(0.5);
    EXPECT_FALSE(tape) << "destroyed within the dissolve's second";
    w.Seconds(1.0);
    EXPECT_EQ(freed, 1);
  }
}

TEST(EnemyBreakFreeTest, AMissingTearMomentTimesOutAndADeathEndsTheWait) {
  struct Case {
    const char* what;
    bool animator;
    float killAfter;  // < 0: not killed
    bool torn;
    int freed;
  };
  // A kill at 0.5 s comes before the tear and leaves the tape on; one at 1.6 s comes after the
  // tear but before the body is released a second later, so the tape is torn and no event fires.
  const Case cases[] = {{"clip never tears", false, -1, true, 1},
                        {"killed while waiting for the tear", true, 0.5f, false, 0},
                        {"killed after the tear", true, 1.6f, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyWorld w;
    Enemy* enemy = BreakingFreeEnemy(w);
    // With the animator off the clip never reaches its event, which leaves the time-out as the
    // sole way to tear.
    if (!c.animator) EnemyWorld::AnimatorOf(enemy)->SetEnabled(false);
    int freed = 0;
    enemy->OnBrakeFree.Subscribe([&](Enemy*) { ++freed; });
    const gb::Ref<Tape> tape = w.Glue({EnemyWorld::Bone(enemy, "Head")});
    while (!enemy->breakFreeInProcess()) w.Frames(1);
    const float started = w.Now();
    if (c.killAfter >= 0) {
      RunUntil(w, started + c.killAfter);
      enemy->Kill({0, 0, 1});
    } else {
      RunUntil(w, started + Enemy::kBreakFreeTimeout - 0.1f);
      EXPECT_FALSE(TapeTorn(tape)) << "nothing tears before the time-out";
    }
    // Long enough for a time-out and the second after it, so a wait that death failed to end would
    // show here as a torn tape or a release.
    RunUntil(w, started + Enemy::kBreakFreeTimeout + 1.5f);
    EXPECT_EQ(TapeTorn(tape), c.torn);
    EXPECT_EQ(freed, c.freed);
    EXPECT_FALSE(enemy->breakFreeInProcess());
  }
}

}  // namespace
}  // namespace gluebound
