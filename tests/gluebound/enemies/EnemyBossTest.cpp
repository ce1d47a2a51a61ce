/*
 * Drives the boss's leaps between landing points: what starts one, what holds it up, what it does
 * to the tapes on the boss, and what ends it early. BossWorld builds the boss, counts the begin
 * and complete events, and steps frames until a landing. The checks tell the stages of a leap
 * apart: runAwayInProcess turns true first, the begin event follows after the preparation, then
 * the jump tween flies, and a landing raises the complete event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gluebound/enemies/EnemyBoss.h"
#include "gluebound/enemies/EnemyWorld.h"
#include "platform/core/Log.h"

namespace gluebound {
namespace {

using test::EnemyWorld;

const glm::vec3 kForward{0, 0, 1};

struct BossWorld : EnemyWorld {
  EnemyBoss* boss = nullptr;
  std::vector<gb::GameObject*> points;
  int begun = 0, completed = 0;
  std::vector<float> begunAt;

  /// The boss template at the origin with landing points 10 m apart ahead of it.
  explicit BossWorld(int pointCount = 3, const std::function<void(EnemyBoss&)>& configure = {}) {
    for (int i = 0; i < pointCount; ++i) {
      points.push_back(engine.CreateGameObject("point" + std::to_string(i)));
      points.back()->transform().SetPosition({0, 0, 10.0f * static_cast<float>(i + 1)});
    }
    // The boss is configured while it hangs under an inactive holder, so the settings are in place
    // before it wakes. Moving it to the top level activates it, and the events are subscribed
    // before the first frame runs.
    gb::GameObject* holder = engine.CreateGameObject("holder");
    holder->SetActive(false);
    gb::GameObject* root = gb::Instantiate("templates/Boss.json", &holder->transform());
    boss = root->GetComponent<EnemyBoss>();
    boss->ConfigRunAway.Points.assign(points.begin(), points.end());
    if (configure) configure(*boss);
    root->transform().SetParent(nullptr, true);
    engine.Destroy(holder);
    boss->OnRunAwayBegin.Subscribe([this] {
      ++begun;
      begunAt.push_back(Now());
    });
    boss->OnRunAwayComplete.Subscribe([this] { ++completed; });
    Frames(1);
  }
  /// Frames until the leap under way has landed (at most `limit` seconds) and its arc, which
  /// runs `EndAnimationOffset` past the landing steps, has ended.
  void Land(double limit = 10) {
    for (double t = 0; boss->runAwayInProcess() && t < limit; t += kFrame) Frames(1);
    Seconds(boss->ConfigRunAway.EndAnimationOffset + kFrame);
  }
  glm::vec3 Where() const { return boss->transform().position(); }
};

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-3f; }
bool Torn(const gb::Ref<Tape>& tape) { return !tape || tape->Destroyed(); }

// Nine binds with a leap on every second one use up the three points at binds 2, 4 and 6; bind 8
// would be next but finds no point left. MaxBounds stays above nine so that no bind kills.
TEST(EnemyBossTest, LeapsEveryFewBindsToTheNextPointUntilThePointsRunOut) {
  BossWorld w(3, [](EnemyBoss& b) {
    b.ConfigRunAway.BoundsToRun = 2;
    b.MaxBounds = 20;
  });
  EXPECT_EQ(w.boss->boundsToRunAway(), 2);
  for (int bind = 1; bind <= 9; ++bind) {
    SCOPED_TRACE("bind " + std::to_string(bind));
    const int leapsBefore = w.boss->leaps();
    w.boss->Bound(kForward);
    const bool leaps = bind == 2 || bind == 4 || bind == 6;
    EXPECT_EQ(w.boss->runAwayInProcess(), leaps);
    w.Land();
    EXPECT_EQ(w.boss->leaps(), leapsBefore + (leaps ? 1 : 0));
    if (leaps) {
      // The count is already raised here: after bind 4 it is 2, so the boss must stand on
      // points[1] at z = 20.
      EXPECT_TRUE(Near(w.Where(), w.points[static_cast<std::size_t>(w.boss->leaps() - 1)]->transform().position()));
      // The landing leaves it idle and free, whatever the binds did.
      EXPECT_EQ(w.boss->state(), Enemy::State::Idle);
      EXPECT_FALSE(w.boss->Bounded());
      EXPECT_TRUE(w.boss->overrideCanMove());
    }
  }
  EXPECT_EQ(w.begun, 3);
  EXPECT_EQ(w.completed, 3);
  EXPECT_EQ(w.boss->curRunAwayNum(), 3);
  EXPECT_EQ(w.boss->boundCount(), 9);
}

// The second bind reaches both limits at once, and death takes precedence over the leap. The three
// seconds that follow would show a leap that begins some frames later.
TEST(EnemyBossTest, TheKillingBindStartsNoLeap) {
  BossWorld w(3, [](EnemyBoss& b) {
    b.ConfigRunAway.BoundsToRun = 2;
    b.MaxBounds = 2;
  });
  w.boss->Bound(kForward);
  w.boss->Bound(kForward);
  EXPECT_TRUE(w.boss->IsKilled());
  EXPECT_FALSE(w.boss->runAwayInProcess());
  w.Seconds(3);
  EXPECT_EQ(w.begun, 0);
}

TEST(EnemyBossTest, TapesOnTheBossAreTornOffAtTakeOffAndTapesDuringTheLeapNeverCount) {
  BossWorld w(1, [](EnemyBoss& b) { b.ConfigRunAway.BoundsToRun = 1; });
  gb::Ref<Tape> first = w.Glue({EnemyWorld::Bone(w.boss, "Spine")});
  ASSERT_TRUE(w.boss->runAwayInProcess());
  // The tape that started the leap goes before the preparation, which waits a second for it.
  EXPECT_TRUE(Torn(first));
  EXPECT_EQ(w.begun, 0);
  w.Seconds(1.1);
  ASSERT_EQ(w.begun, 1);
  w.Seconds(w.boss->ConfigRunAway.JumpDelay + 0.2);
  ASSERT_TRUE(w.boss->jumpTween().IsActive());
  gb::Ref<Tape> midAir = w.Glue({EnemyWorld::Bone(w.boss, "Head")});
  EXPECT_TRUE(Torn(midAir));
  EXPECT_EQ(w.boss->boundCount(), 1);
  w.Land();
  EXPECT_EQ(w.completed, 1);
  EXPECT_EQ(w.boss->boundCount(), 1);
}

TEST(EnemyBossTest, ABreakFreeUnderWayDelaysTheLeapInStepsUntilItEnds) {
  BossWorld w(1, [](EnemyBoss& b) {
    // The high limit keeps the glued tape from starting a leap by itself; RunAway() is called by
    // hand once the break-free runs. The zero delays let the break-free start without waiting.
    b.ConfigRunAway.BoundsToRun = 100;
    b.ConfigBreakFree = {true, 0, 0, 0, ""};
  });
  float freedAt = -1;
  w.boss->OnBrakeFree.Subscribe([&](Enemy*) { freedAt = w.Now(); });
  w.boss->Aggression();  // only a walking enemy breaks free
  w.Glue({EnemyWorld::Bone(w.boss, "LeftArm")});
  w.Frames(2);
  ASSERT_TRUE(w.boss->breakFreeInProcess());
  w.boss->RunAway();
  EXPECT_TRUE(w.boss->runAwayInProcess());
  w.Seconds(EnemyBoss::kBreakFreeWaitLimit);
  ASSERT_GT(freedAt, 0);
  ASSERT_EQ(w.begunAt.size(), 1u);
  EXPECT_GE(w.begunAt[0], freedAt);
  // The boss looks at the break-free at intervals: one that ends just after a look is noticed one
  // poll later, and the frame step can add one frame more. The last term allows for float rounding
  // in the clock.
  EXPECT_LE(w.begunAt[0], freedAt + EnemyBoss::kBreakFreePoll + EnemyWorld::kFrame + 1e-4f);
  w.Land();
  EXPECT_EQ(w.completed, 1);
}

TEST(EnemyBossTest, LeapsThatCannotFlyEndAndADeadBossNeverLands) {
  {
    SCOPED_TRACE("JumpSpeed 0 is said at creation and the leap lands at once");
    // The capture must exist before the world does, since the message is logged while the boss is
    // created.
    gb::LogCapture log;
    BossWorld w(1, [](EnemyBoss& b) { b.ConfigRunAway.JumpSpeed = 0; });
    EXPECT_TRUE(log.Contains("JumpSpeed 0.000000 is not above 0"));
    w.boss->RunAway();
    w.Seconds(1.1 + w.boss->ConfigRunAway.JumpDelay + EnemyWorld::kFrame);
    EXPECT_EQ(w.completed, 1);
    EXPECT_TRUE(Near(w.Where(), w.points[0]->transform().position()));
  }
  {
    SCOPED_TRACE("a landing point that is gone counts as used");
    gb::LogCapture log;
    BossWorld w(2);
    // The frame lets the destruction take effect before the leap is asked for. The leap then ends
    // without a begin event but still moves the point number from 0 to 1, so the next one heads
    // for points[1].
    w.engine.Destroy(w.points[0]);
    w.Frames(1);
    w.boss->RunAway();
    w.Land();
    EXPECT_EQ(w.begun, 0);
    EXPECT_EQ(w.boss->curRunAwayNum(), 1);
    EXPECT_TRUE(log.Contains("landing point 0 is missing"));
    EXPECT_FALSE(w.boss->runAwayInProcess());
    w.boss->RunAway();
    w.Land();
    EXPECT_EQ(w.completed, 1);
    EXPECT_TRUE(Near(w.Where(), w.points[1]->transform().position()));
  }
  {
    SCOPED_TRACE("killed in the air: the arc stops and nothing lands");
    BossWorld w(1);
    w.boss->RunAway();
    // No tape is on the boss, so there is no second of tearing off to wait for, and the arc is
    // already under way 0.3 s after the delay.
    w.Seconds(w.boss->ConfigRunAway.JumpDelay + 0.3);
    ASSERT_TRUE(w.boss->jumpTween().IsActive());
    w.boss->Kill(kForward);
    EXPECT_FALSE(w.boss->runAwayInProcess());
    EXPECT_FALSE(w.boss->jumpTween().IsActive());
    w.Seconds(5);
    EXPECT_EQ(w.completed, 0);
    EXPECT_EQ(w.boss->leaps(), 0);
    EXPECT_EQ(w.boss->state(), Enemy::State::Killed);
  }
}

TEST(EnemyBossTest, AMinionGluedToTheBossByATapeTornOffAtTakeOffStaysAlive) {
  BossWorld w(1, [](EnemyBoss& b) { b.ConfigRunAway.BoundsToRun = 3; });
  Enemy* minion = w.Spawn({1.2f, 0, 0.5f});
  w.Frames(1);
  gb::Rigidbody* bossArm = EnemyWorld::Bone(w.boss, "RightForeArm");
  gb::Rigidbody* minionArm = EnemyWorld::Bone(minion, "LeftForeArm");
  // One tape pinned to both arms, as a throw across the two would leave it.
  Tape* tape = w.MakeTape(bossArm->transform().position());
  TapeCloth* cloth = tape->tapeCloth();
  cloth->Generate({std::max(0.6f, glm::distance(bossArm->transform().position(), minionArm->transform().position())), 0.3f}, 0.3f);
  auto pin = [&](Node& n, gb::Rigidbody* body) {
    n.isAttached = true;
    n.attachedBody = body;
    n.attachOffset = body->transform().InverseTransformPoint(n.position);
    cloth->AttachedNodes.push_back(&n);
  };
  const int last = cloth->SizeX() - 1;
  for (int j = 0; j < cloth->SizeY(); ++j) {
    pin(cloth->Grid(0, j), bossArm);
    pin(cloth->Grid(last, j), minionArm);
  }
  EnemyWorld::Batch(tape, {bossArm, minionArm}, {bossArm, minionArm});
  w.Seconds(0.3);
  // Without springs between the arms nothing would tie the minion to the boss, and its survival
  // would prove nothing.
  ASSERT_TRUE(tape->tapeJoint()->HasSpringJoints());
  w.boss->Bound(kForward);
  w.boss->Bound(kForward);  // the third bind: off it goes, 10 m
  ASSERT_TRUE(w.boss->runAwayInProcess());
  w.Land();
  EXPECT_EQ(w.completed, 1);
  EXPECT_FALSE(minion->IsKilled());
  EXPECT_EQ(minion->boundCount(), 1);
}

}  // namespace
}  // namespace gluebound

namespace gluebound {
namespace {

TEST(EnemyBossTest, AnIdleBossTurnsToFaceThePlayerButNotWhileItLeaps) {
  BossWorld w(1);
  w.MakePlayer({6, 0, 0});
  // The forward direction is flattened and compared with +x, where the player stands: 1 means
  // facing it, 0 square to it. A boss looking along +z starts at 0; 0.95 is within about 18
  // degrees.
  const auto facing = [&] {
    glm::vec3 forward = w.boss->transform().forward();
    forward.y = 0;
    return glm::dot(glm::normalize(forward), glm::vec3(1, 0, 0));
  };
  EXPECT_LT(facing(), 0.1f);
  w.Seconds(4);
  EXPECT_GT(facing(), 0.95f);
  // Leaping, it turns to its landing point instead (ahead, along +z) and holds that.
  w.boss->RunAway();
  w.Seconds(w.boss->ConfigRunAway.JumpDelay + 0.3);
  ASSERT_TRUE(w.boss->runAwayInProcess());
  EXPECT_LT(facing(), 0.1f);
}

}  // namespace
}  // namespace gluebound
