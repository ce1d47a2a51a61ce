/*
 * Binds, provokes and kills enemies in a small headless level and reads back what a player would
 * notice: state, health, animator values, materials, log lines and distance moved. A test spawns
 * an enemy through EnemyWorld, changes its fields before it wakes if need be, then either calls
 * Bound directly or raises a tape's cloth report, and lets frames run before looking. Rows of a
 * table each get a world of their own, so nothing carries over from one to the next. Timing
 * matters throughout: some effects show within the call itself, others only after a number of
 * frames.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "gluebound/enemies/EnemyWorld.h"
#include "gluebound/enemies/EnemyBodyLocker.h"
#include "gluebound/enemies/EnemyIk.h"
#include "gluebound/enemies/NavMeshAgentMediator.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/shop/CoinsSpawner.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/StandInGameModelSource.h"

namespace gluebound {
namespace {

using test::EnemyWorld;

/// Opens the state changes that only an enemy's subclasses may make.
class StateEnemy : public Enemy {
public:
  using Enemy::SetState;
};

TEST(EnemyTest, BindsCountToTheirLimitAndTheOneThatReachesItKills) {
  struct Case {
    const char* what;
    bool breakFree;
    int templateMaxBounds;
    int bindsToKill;
  };
  // Break-free lifts the limit to at least 4, so templates of 3 and of 2 both end at 4, while the
  // plain enemy keeps its 3.
  const Case cases[] = {{"plain", false, 3, 3}, {"break-free", true, 3, 4}, {"break-free, limit 2", true, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyWorld w;
    // The fields are set while the enemy is still inactive, because the final limit is worked out
    // as it wakes; the check right after Spawn already sees it.
    Enemy* enemy = w.Spawn({0, 0, 0}, [&](Enemy& e) {
      e.ConfigBreakFree.Enabled = c.breakFree;
      e.MaxBounds = c.templateMaxBounds;
    });
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->MaxBounds, c.bindsToKill);
    int bound = 0, killed = 0;
    // Both events write into one list, since two separate counters could not show which of them
    // came first.
    std::vector<std::string> order;
    enemy->OnBound.Subscribe([&](Enemy*) { ++bound, order.push_back("bound"); });
    enemy->OnKilled.Subscribe([&](Enemy*) { ++killed, order.push_back("killed"); });
    gb::Material* material = enemy->gameObject().GetComponentInChildren<gb::SkinnedMeshRenderer>()->material();

    for (int i = 1; i < c.bindsToKill; ++i) {
      // The alpha is put back to 0 before each bind, so the 0.62 read below must come from this
      // bind and not from the one before.
      material->SetColor("_Color2", gb::Color{0, 0, 0, 0});
      enemy->Bound({0, 0, 1});
      EXPECT_FALSE(enemy->IsKilled()) << "bind " << i;
      EXPECT_FLOAT_EQ(material->GetColor("_Color2").a, 0.62f) << "a bind that does not kill blinks";
    }
    EXPECT_TRUE(enemy->Bounded());
    enemy->Bound({0, 0, 1});
    EXPECT_TRUE(enemy->IsKilled());
    EXPECT_FLOAT_EQ(enemy->Health(), 0.0f);
    enemy->Bound({0, 0, 1});  // a tape on the dead body
    EXPECT_EQ(enemy->boundCount(), c.bindsToKill);
    EXPECT_EQ(bound, c.bindsToKill);
    EXPECT_EQ(killed, 1);
    // Stops the test before the index below: with fewer than two entries, size() - 2 would wrap
    // around to a huge unsigned number.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], "killed");  // the killing bind is raised after the death
    EXPECT_EQ(order.back(), "bound");
  }
}

TEST(EnemyTest, OneTapeOnFourBonesBindsOnceAndLocksBothHalves) {
  EnemyWorld w;
  Enemy* enemy = w.Spawn({0, 0, 0});
  w.Frames(1);  // the parts lookup registers the bones at Start
  Tape* tape = w.Glue({EnemyWorld::Bone(enemy, "Spine"), EnemyWorld::Bone(enemy, "LeftArm"),
                       EnemyWorld::Bone(enemy, "LeftUpLeg"), EnemyWorld::Bone(enemy, "RightLeg")});
  // The count goes by tape and not by bone: four bones reported in one step are one bind, yet both
  // the upper and the lower bones among them take effect.
  EXPECT_EQ(enemy->boundCount(), 1);
  EXPECT_EQ(enemy->attachedTapeCount(), 1u);
  EXPECT_TRUE(enemy->enemyBodyLocker()->UpperLocked());
  EXPECT_TRUE(enemy->enemyBodyLocker()->LowerLocked());

  w.Seconds(1);
  const float second = w.Now();
  // The tape that is already attached reports one more bone. It must neither count as a new bind
  // nor refresh the attach time, which therefore stays below `second`.
  EnemyWorld::Batch(tape, {EnemyWorld::Bone(enemy, "Head")}, {EnemyWorld::Bone(enemy, "Head")});
  EXPECT_EQ(enemy->boundCount(), 1) << "the same tape again";
  EXPECT_EQ(enemy->attachedTapeCount(), 1u);
  EXPECT_LT(enemy->lastTapeAttachTime(), second);
  // No frame runs between reading `second` and this new tape, so its attach time can be compared
  // for equality.
  w.Glue({EnemyWorld::Bone(enemy, "Head")});
  EXPECT_EQ(enemy->boundCount(), 2);
  EXPECT_EQ(enemy->attachedTapeCount(), 2u);
  EXPECT_FLOAT_EQ(enemy->lastTapeAttachTime(), second);
}

TEST(EnemyTest, ProvokedHalfASecondAfterABindAndAngryOnce) {
  EnemyWorld w;
  Enemy* enemy = w.Spawn({0, 0, 0});
  int anger = 0;
  enemy->OnAnger.Subscribe([&](Enemy*) { ++anger; });
  ASSERT_TRUE(enemy->AngerIcon);
  EXPECT_FALSE(enemy->AngerIcon->activeSelf());
  w.Frames(1);
  enemy->Bound({0, 0, 1});
  // 0.4 s is 20 frames and still short of the half second; the 0.2 s that follow bring it to 30
  // frames, or 0.6 s, and past it.
  w.Seconds(0.4);
  EXPECT_EQ(enemy->state(), Enemy::State::Idle);
  w.Seconds(0.2);
  EXPECT_EQ(enemy->state(), Enemy::State::MoveToPlayer);
  EXPECT_TRUE(enemy->AngerIcon->activeSelf());
  EXPECT_TRUE(enemy->Ik->enabled());
  EXPECT_EQ(anger, 1);
  EXPECT_TRUE(enemy->wasAnger());
  w.Seconds(enemy->AngryDuration + 0.5);
  EXPECT_FALSE(enemy->AngerIcon->activeSelf());
  // A second bind after the icon has gone out, followed by a wait longer than the provoking delay,
  // would expose an anger raised per bind instead of once per enemy.
  enemy->Bound({0, 0, 1});
  w.Seconds(1);
  EXPECT_EQ(anger, 1);
}

TEST(EnemyTest, KilledIsFinal) {
  EnemyWorld w;
  gb::GameObject* root = w.engine.CreateGameObject("enemy");
  // Added by hand instead of through Spawn, which returns the template's own Enemy and not the
  // subclass that opens SetState.
  auto* enemy = root->AddComponent<StateEnemy>();
  enemy->Kill({0, 0, 1});
  for (Enemy::State next : {Enemy::State::Idle, Enemy::State::MoveToPlayer, Enemy::State::Attack, Enemy::State::None}) {
    enemy->SetState(next);
    EXPECT_EQ(enemy->state(), Enemy::State::Killed);
  }
  // Goes through the public way of provoking as well, so that the rule is not kept by SetState's
  // direct callers alone.
  enemy->Aggression();
  EXPECT_EQ(enemy->state(), Enemy::State::Killed);
}

TEST(EnemyTest, ALimitBelowOneIsSaidAndTakenAsOne) {
  for (int limit : {0, -3}) {
    SCOPED_TRACE(limit);
    EnemyWorld w;
    // Has to exist before Spawn, because the warning is logged while the enemy wakes inside that
    // call.
    gb::LogCapture log;
    Enemy* enemy = w.Spawn({0, 0, 0}, [&](Enemy& e) { e.MaxBounds = limit; });
    EXPECT_EQ(enemy->MaxBounds, 1);
    EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("MaxBounds"));
    // The corrected limit must reach the health too: an unbound enemy starts at full health, and
    // its first bind then kills it.
    EXPECT_FLOAT_EQ(enemy->Health(), 1.0f);
    enemy->Bound({0, 0, 1});
    EXPECT_TRUE(enemy->IsKilled());
  }
}

TEST(EnemyTest, LowerBodySpeedFollowsTheWalkAndStaysFiniteWithoutASpeed) {
  struct Case {
    const char* what;
    float maxSpeed;
    float agentSpeed;
    float speedLower;
  };
  // The expected values are agent speed over MaxSpeed with a floor of 0.3: 1.5 / 1.5 gives 1, and
  // 0.15 / 1.5 = 0.1 is lifted to 0.3. With a MaxSpeed of 0 the plain division would give infinity
  // for the third row and NaN for the fourth, and both must come out at the floor.
  const Case cases[] = {{"full walk", 1.5f, 1.5f, 1.0f},
                        {"crawl", 1.5f, 0.15f, 0.3f},
                        {"no speed of its own", 0.0f, 1.0f, 0.3f},
                        {"standing, no speed", 0.0f, 0.0f, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyWorld w;
    Enemy* enemy = w.Spawn({0, 0, 0}, [&](Enemy& e) { e.MaxSpeed = c.maxSpeed; });
    // Set on the agent after the spawn and before the frame, as it is the frame that carries the
    // speed over to the animator.
    enemy->navMeshAgent()->Speed = c.agentSpeed;
    w.Frames(1);
    const float lower = EnemyWorld::AnimatorOf(enemy)->GetFloat("SpeedLower");
    EXPECT_TRUE(std::isfinite(lower));
    EXPECT_NEAR(lower, c.speedLower, 1e-5f);
  }
}

TEST(EnemyTest, CoinsAndCaptionsOnlyPastTheFirstLevelAndMissingPiecesAreSaidOnce) {
  struct Case {
    const char* what;
    int level;
    std::vector<std::string> announcers;
    bool coinLine;
    bool popupLine;
  };
  // On level 0 nothing is reported although the same pieces are missing. The caption line also
  // needs a caption to show, which is why the last row expects the coin line alone.
  const Case cases[] = {{"first level", 0, {"Gotcha!"}, false, false},
                        {"later level", 2, {"Gotcha!"}, true, true},
                        {"later level, no captions", 2, {}, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyWorld w;
    GameModel model;
    model.Level = c.level;
    // The model is in place before any enemy is spawned, so the level is known by the time they
    // are bound.
    test::PutGameModel(w.engine, &model);
    gb::LogCapture log;
    // The template carries a coin spawner; these two are made without one.
    auto noSpawner = [&](Enemy& e) { w.engine.Destroy(e.gameObject().GetComponent<CoinsSpawner>()); };
    Enemy* first = w.Spawn({0, 0, 0}, [&](Enemy& e) {
      e.announcers = c.announcers;
      e.Popup = "";
      noSpawner(e);
    });
    Enemy* second = w.Spawn({3, 0, 0}, [&](Enemy& e) {
      e.announcers = c.announcers;
      noSpawner(e);
    });
    // Three binds kill both enemies, in turn. With both lacking the spawner, a report kept per
    // enemy would give two lines instead of one.
    for (int i = 0; i < 3; ++i) {
      first->Bound({0, 0, 1});
      second->Bound({0, 0, 1});
    }
    ASSERT_TRUE(first->IsKilled() && second->IsKilled());
    auto linesAbout = [&](const char* what) {
      int n = 0;
      // Adds 1 for a line that contains the text and 0 otherwise, so it counts lines and not
      // occurrences.
      for (const gb::LogLine& line : log.Lines()) n += line.text.find(what) != std::string::npos;
      return n;
    };
    EXPECT_EQ(linesAbout("coin spawner"), c.coinLine ? 1 : 0) << "one line for both enemies";
    EXPECT_EQ(linesAbout("caption pop-up"), c.popupLine ? 1 : 0);
    EXPECT_EQ(log.Count(gb::LogLevel::Warning), 0) << "an empty caption list is no fault";
  }
}

TEST(EnemyTest, DeathGreysTheBodyOutPushesTheHeadOnlyWhenFreeAndMayKeepTheBodyStill) {
  struct Case {
    const char* what;
    bool ragdoll;
    bool gluedToAWall;
    float least, most;  // how far the head goes in the first 0.1 s
  };
  // `least` proves the push and `most` its absence. The glued ragdoll gets 0.1 m of slack because
  // its bones are let go all the same and may sag, whereas without a ragdoll the head has to stay
  // put.
  const Case cases[] = {{"ragdoll", true, false, 0.14f, 10},
                        {"ragdoll glued to a wall: no push", true, true, 0, 0.1f},
                        {"no ragdoll", false, false, 0, 1e-4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyWorld w;
    gb::GameObject* carrier = w.engine.CreateGameObject("carrier");
    Enemy* enemy = w.Spawn({0, 0, 0}, [&](Enemy& e) { e.RagdollAllowed = c.ragdoll; });
    // The parent is there to be left: a ragdoll drops out of the carrier on death, while a body
    // without one stays attached to it.
    enemy->transform().SetParent(&carrier->transform(), true);
    w.Frames(1);
    if (c.gluedToAWall) enemy->OnAttachedToFixedBody();
    enemy->Kill({0, 0, 1});
    EXPECT_FALSE(EnemyWorld::AnimatorOf(enemy)->enabled());
    EXPECT_EQ(EnemyWorld::Bone(enemy, "Head")->isKinematic(), !c.ragdoll);
    EXPECT_EQ(enemy->transform().parent() == nullptr, c.ragdoll) << "a ragdoll leaves what carried it";
    // Read after Kill but before any frame, so the distance covers just what the physics steps do;
    // five frames of 0.02 s make the 0.1 s.
    const glm::vec3 head = EnemyWorld::Bone(enemy, "Head")->transform().position();
    w.Frames(5);
    const float moved = glm::distance(EnemyWorld::Bone(enemy, "Head")->transform().position(), head);
    EXPECT_GE(moved, c.least);
    EXPECT_LE(moved, c.most);
    // Together with the five frames above this is 0.3 s after the death, by which time the grey
    // must have reached its full value on the body and on the props it carries.
    w.Seconds(0.2);
    gb::SkinnedMeshRenderer* body = enemy->gameObject().GetComponentInChildren<gb::SkinnedMeshRenderer>();
    EXPECT_FLOAT_EQ(body->material()->GetFloat("_GrayScale"), 1.0f) << "greyed out";
    for (gb::MeshRenderer* prop : enemy->gameObject().GetComponentsInChildren<gb::MeshRenderer>())
      EXPECT_FLOAT_EQ(prop->material()->GetFloat("_GrayScale"), 1.0f) << prop->gameObject().name();
  }
}

}  // namespace
}  // namespace gluebound

namespace gluebound {
namespace {

using test::EnemyWorld;

// The game's main tactic: an enemy walking at the player stops once a tape glues its legs, or
// glues it to something that is not an enemy; a tape on its arm alone only slows it.
TEST(EnemyGluedTest, GluedLegsOrAGlueToAWallStopTheWalk) {
  struct Case {
    const char* what;
    std::vector<const char*> bones;
    bool wall;
    bool walks;
  };
  const Case cases[] = {{"legs", {"LeftLeg", "RightLeg"}, false, false},
                        {"an arm to a wall", {"LeftArm"}, true, false},
                        {"an arm alone", {"LeftArm"}, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyWorld w;
    w.Ground();
    w.MakePlayer({0, 0, 8});
    Enemy* enemy = w.Spawn({0, 0, 0});
    gb::GameObject* wall = w.engine.CreateGameObject("wall");
    wall->transform().SetPosition({-1.5f, 1, 0});
    wall->AddComponent<gb::BoxCollider>()->SetSize({0.3f, 2, 4});
    // The wall needs a body of its own, since a tape reports rigid bodies, and a kinematic one
    // stays where it is when something is glued to it.
    wall->AddComponent<gb::Rigidbody>()->SetKinematic(true);
    w.Frames(2);
    enemy->Aggression();
    w.Seconds(0.5);
    // Without this check an enemy that had not set off at all would pass both rows that expect it
    // to stop.
    ASSERT_GT(enemy->transform().position().z, 0.3f) << "it walks at the player";

    std::vector<gb::Rigidbody*> glued;
    for (const char* bone : c.bones) glued.push_back(EnemyWorld::Bone(enemy, bone));
    // The arm and the wall go into the same report, which makes them one tape holding both; the
    // arm by itself is the row that keeps walking.
    if (c.wall) glued.push_back(wall->GetComponent<gb::Rigidbody>());
    EnemyWorld::Batch(w.MakeTape({0, 1, -2}), glued, glued);
    w.Seconds(0.5);  // the knock-back and the locks' easing are over
    const glm::vec3 before = enemy->transform().position();
    w.Seconds(1.5);
    const float walked = glm::distance(enemy->transform().position(), before);
    if (c.walks)
      EXPECT_GT(walked, 0.5f);
    else
      EXPECT_LT(walked, 0.02f);
  }
}

// A bind knocks a walking enemy back along the tape's flight, as far at any frame rate.
TEST(EnemyGluedTest, KnockBackMovesTheSameDistanceAtThirtyAndSixtyFrames) {
  for (const double fps : {30.0, 60.0, 50.0}) {
    SCOPED_TRACE(fps);
    EnemyWorld w;
    w.Ground();
    w.MakePlayer({0, 0, 8});
    // It stands still while provoked, so that only the knock-back moves it.
    Enemy* enemy = w.Spawn({0, 0, 0}, [](Enemy& e) {
      e.MaxSpeed = 0;
      e.BoundedSpeed = 0;
    });
    // EnemyWorld's own Frames is fixed at 0.02 s, so this one steps at the rate under test. Adding
    // 0.5 rounds to the nearest count, so a product just below a whole number does not lose a
    // frame.
    const auto frames = [&](double seconds) {
      for (int i = 0; i < static_cast<int>(seconds * fps + 0.5); ++i) w.engine.Frame(1.0 / fps);
    };
    frames(0.1);
    enemy->Aggression();
    frames(0.2);
    ASSERT_TRUE(enemy->navMeshAgent()->isOnNavMesh());
    const glm::vec3 before = enemy->transform().position();
    // The push goes along x while the player stands along z, so a step towards the player would
    // show up in z and not blur the measured distance.
    enemy->Bound({1, 0, 0});
    frames(0.4);
    const glm::vec3 moved = enemy->transform().position() - before;
    // 1.2 m in 0.1 s is 12 m/s, which comes to three frames of 0.4 m at 30 a second or five of
    // 0.24 m at 50. A fixed 0.2 m a frame would give only 0.6 m at 30.
    EXPECT_NEAR(moved.x, 1.2f, 0.02f) << "0.2 m a frame for the 0.1 s of six frames at 60 a second";
    EXPECT_NEAR(moved.z, 0.0f, 0.02f);
  }
}

}  // namespace
}  // namespace gluebound
