/*
 * Follows a whole tape through its life: sized, thrown, stuck to bodies, frozen in place or
 * destroyed. Some tests raise the cloth's attach event by hand to check exactly what enemies and
 * listeners are told and in which order; others throw a real tape along +z and let physics make
 * the contacts. A tape has to be sized and given a frame before it is thrown, and the frame counts
 * are chosen around the limits for flight, visibility and freezing. A destroyed tape is looked up
 * by name, since its pointer may no longer be used once the engine has removed it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gluebound/props/FakeChild.h"
#include "gluebound/tape/ITapeAttachListener.h"
#include "gluebound/tape/Tape.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/SpringJoint.h"
#include "gluebound/tape/TapeWorld.h"

namespace gluebound {
namespace {

using test::RecordingEnemy;
using test::TapeWorld;

gb::Rigidbody* BodyOf(gb::GameObject* o) { return o->GetComponent<gb::Rigidbody>(); }

/// Writes down every call a tape makes on it.
class RecordingListener : public gb::Component, public ITapeAttachListener {
public:
  std::vector<std::string> calls;
  std::function<void(Tape*)> onAttached;
  void OnTapeConnected(gb::Rigidbody* other, Tape*) override { calls.push_back("connected:" + other->gameObject().name()); }
  void OnTapeAttached(const std::vector<gb::Rigidbody*>&, const std::vector<gb::Rigidbody*>& just, Tape* tape) override {
    // Records the number of newly attached bodies, not their names.
    calls.push_back("attached:" + std::to_string(just.size()));
    // Runs after the call is written down, so the record is complete even if the hook tears the
    // tape off.
    if (onAttached) onAttached(tape);
  }
};

TEST(TapeTest, SizingClampsToTheLongestTapeAndReportsTheOverDrag) {
  TapeWorld w;
  Tape* tape = w.MakeTape({0, 0, 0});
  std::vector<std::pair<float, float>> changes;
  tape->OnSizeChanged.Subscribe([&](float diff, float percent) { changes.emplace_back(diff, percent); });
  tape->SetSize(0.2f);  // shorter than one gap: ignored entirely
  w.Steps(1);
  EXPECT_FALSE(tape->ReadyToThrow());
  EXPECT_TRUE(changes.empty());

  tape->SetSize(10);
  EXPECT_FLOAT_EQ(tape->worldSizeX(), 8);
  EXPECT_FLOAT_EQ(tape->overSize(), 2);
  ASSERT_EQ(changes.size(), 1u);
  // The event carries the requested length rather than the clamped one: 10 on a tape that had no
  // accepted length yet, and 10 / 8 = 1.25 of the longest tape.
  EXPECT_FLOAT_EQ(changes[0].first, 10);
  EXPECT_FLOAT_EQ(changes[0].second, 1.25f);

  tape->SetSize(1.0f);
  tape->SetSize(0.1f);  // back below the shortest: the last accepted length stays
  // NaN compares false with every limit, and infinity would clamp to the longest tape, so both
  // must be turned away for the length to stay at 1.0.
  tape->SetSize(std::nanf(""));
  tape->SetSize(INFINITY);
  w.Steps(1);
  EXPECT_FLOAT_EQ(tape->worldSizeX(), 1.0f);
  EXPECT_TRUE(tape->ReadyToThrow());
  EXPECT_EQ(tape->tapeCloth()->SizeX(), 4);
  EXPECT_EQ(tape->tapeCloth()->SizeY(), 5);
}

TEST(TapeTest, DegenerateConfigValuesAreCorrectedWhenTheTapeTakesThem) {
  TapeWorld w;
  // The bad values go in before the tape is made, because the correction happens when the tape
  // takes the config.
  w.config._vertexOffset = 0;
  w.config._maxWidth = -1;
  w.config._stretchingDecayFactor = 0;
  Tape* tape = w.MakeTape({0, 0, 0});
  EXPECT_GT(w.config.VertexOffset(), 0);
  EXPECT_GE(w.config.MaxWidth(), w.config.VertexOffset());
  EXPECT_NE(w.config.StretchingDecayFactor(), 0);
  tape->SetSize(20);
  w.Steps(2);
  // One NaN or infinite coordinate makes the sum non-finite, so a single test covers all three.
  for (const glm::vec3& v : tape->tapeClothMesh()->mesh()->vertices()) EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
}

// One batch through the tape, as its cloth raises it.
void Batch(Tape* tape, const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& just) {
  // The full list has to be in place before the event is raised: only the new bodies travel with
  // the event, and a batch may have none.
  tape->tapeCloth()->AllAttachedBodies = all;
  tape->tapeCloth()->OnAttached.Raise(just);
}

TEST(TapeTest, BatchesBindEachEnemyOnceAndTellFixedBodiesAfterAnObstacle) {
  TapeWorld w;
  RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 3});
  gb::Rigidbody* arm = BodyOf(w.Bone("arm", &enemy->gameObject(), {0, 1, 3}, 0.1f, 0.6f));
  gb::Rigidbody* leg = BodyOf(w.Bone("leg", &enemy->gameObject(), {0, 0, 3}, 0.1f, 0.6f));
  // Dynamic, so that it counts as an obstacle that can be pushed; the velocity check below needs a
  // body that is free to move.
  gb::Rigidbody* crate = BodyOf(w.Box("crate", {3, 0, 3}, {1, 1, 1}, /*kinematic=*/false));
  w.Steps(1);
  Tape* tape = w.MakeTape({0, 0, 0});
  int firstHits = 0, attached = 0;
  tape->OnFirstHit.Subscribe([&] { ++firstHits; });
  tape->OnBodyAttached.Subscribe([&](const std::vector<gb::Rigidbody*>&) { ++attached; });

  Batch(tape, {arm, leg}, {arm, leg});
  // The enemy is bound between the first lock and the second, and the second bone does not bind it
  // again.
  EXPECT_EQ(enemy->calls, (std::vector<std::string>{"Lock:arm", "Bound", "Lock:leg"}));
  Batch(tape, {arm, leg}, {});  // a node stuck to a known body
  Batch(tape, {arm, leg, crate}, {crate});
  EXPECT_EQ(enemy->calls, (std::vector<std::string>{"Lock:arm", "Bound", "Lock:leg", "Fixed"}));
  EXPECT_GT(glm::length(crate->velocity()), 0.0f);  // pushed off by the tape
  Batch(tape, {arm, leg, crate}, {});
  EXPECT_EQ(enemy->calls.back(), "Fixed");  // at every later batch too
  EXPECT_EQ(firstHits, 1);
  // Four batches were raised, but only the two that brought new bodies count.
  EXPECT_EQ(attached, 2);

  // Another tape binds the same enemy again.
  Tape* second = w.MakeTape({0, 0, 0});
  Batch(second, {leg}, {leg});
  EXPECT_EQ(enemy->boundCount(), 2);
}

TEST(TapeTest, ListenersAboveTouchedBodiesAreCalledOncePerBody) {
  TapeWorld w;
  gb::GameObject* parent = w.engine.CreateGameObject("parent");
  auto* listener = parent->AddComponent<RecordingListener>();
  gb::Rigidbody* left = BodyOf(w.Box("left", {0, 0, 0}, {1, 1, 1}, true, parent));
  gb::Rigidbody* right = BodyOf(w.Box("right", {2, 0, 0}, {1, 1, 1}, true, parent));
  Tape* tape = w.MakeTape({0, 0, 0});
  Batch(tape, {left, right}, {left, right});
  // The listener sits on the parent, which has no body itself. It is reached once through each
  // child, and each call reports the whole batch of two.
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"attached:2", "attached:2"}));
}

TEST(TapeTest, ListenerThatTearsTheTapeOffStopsTheBatch) {
  TapeWorld w;
  RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 3});
  gb::GameObject* armObject = w.Bone("arm", &enemy->gameObject(), {0, 1, 3}, 0.1f, 0.6f);
  auto* listener = armObject->AddComponent<RecordingListener>();
  w.Steps(1);
  Tape* tape = w.MakeTape({0, 0, 0});
  tape->SetSize(1);
  w.Steps(1);
  listener->onAttached = [](Tape* t) { t->StartRoutine(t->PlayDestroy({0, 0, -1})); };
  Batch(tape, {BodyOf(armObject)}, {BodyOf(armObject)});
  // The listener tears the tape from inside the batch, so the tape must check for this after
  // calling listeners and before it locks or binds the enemy.
  EXPECT_TRUE(tape->Destroyed());
  EXPECT_TRUE(enemy->calls.empty());  // no lock, no bind from a torn tape
  w.Steps(60);
  EXPECT_EQ(w.engine.Find("tape"), nullptr);
}

// A tape thrown flat along +z from the origin.
Tape* Thrown(TapeWorld& w, const glm::vec3& at, float length, const glm::quat& turn = {1, 0, 0, 0}) {
  Tape* tape = w.MakeTape(at, turn);
  tape->SetSize(length);
  // The same wait after which the sizing test finds the tape ready to throw.
  w.Steps(1);
  tape->Throw({0, 0, 1});
  return tape;
}

TEST(TapeTest, LostUnseenOrUnstuckTapesAreDestroyed) {
  struct Case {
    const char* what;
    bool unvisible;
    bool wall;
    int frames;  // of 0.02 s
    bool gone;
  };
  // At 0.02 s a frame, 240 and 260 frames are 4.8 s and 5.2 s, one on each side of the flight
  // limit. The last case runs for 6 s, so it also shows that sticking to a wall ends that limit.
  const Case cases[] = {{"flying past MaxAliveTime", false, false, 260, true},
                        {"flying within MaxAliveTime", false, false, 240, false},
                        {"unseen past DestroyOnUnVisibleTime", true, true, 60, true},
                        {"stuck to a wall and seen to", false, true, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapeWorld w;
    if (c.wall) w.Box("wall", {0, 0, 5}, {6, 6, 1});
    Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
    tape->DestroyOnUnvisible = c.unvisible;  // no camera here: never seen
    w.Steps(c.frames);
    EXPECT_EQ(w.engine.Find("tape") == nullptr, c.gone);
  }
}

TEST(TapeTest, ReportedDestroyedBodyTakesTheTapeWithIt) {
  TapeWorld w;
  gb::GameObject* wall = w.Box("wall", {0, 0, 5}, {6, 6, 1});
  Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
  w.Steps(10);
  // The wall still exists, so the tape reacts to the report alone. The checks follow with no frame
  // between, while the tape can still be read.
  tape->OnAttachedDestroyed(BodyOf(wall));
  EXPECT_TRUE(tape->Destroyed());
  EXPECT_TRUE(tape->tapeCloth()->AllAttachedBodies.empty());
}

TEST(TapeTest, TapeThrownAtAWallSticksDrapesAndFreezesAfterTheWait) {
  TapeWorld w;
  gb::GameObject* wall = w.engine.CreateGameObject("wall");
  // Centres at -2, 0 and 2 with a width of 2 give an unbroken wall from -3 to 3, made of separate
  // bodies under one parent.
  for (int k = 0; k < 3; ++k) w.Box("brick", {-2.0f + 2.0f * k, 0, 5}, {2, 4, 1}, true, wall);
  Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
  w.Steps(10);
  ASSERT_FALSE(tape->tapeCloth()->AllAttachedBodies.empty());
  EXPECT_TRUE(tape->pendingFreeze());
  EXPECT_FALSE(tape->tapeCloth()->IsFreezed());
  w.Steps(30);  // WaitToFreezeTime 0.5 s
  EXPECT_TRUE(tape->tapeCloth()->IsFreezed());
  EXPECT_NE(tape->gameObject().GetComponent<FakeChild>(), nullptr);
}

TEST(TapeTest, FreezeRulesFollowTheBodiesTouched) {
  struct Case {
    const char* what;
    bool crateKinematic;
    bool enemy;
    bool freezes;
  };
  const Case cases[] = {{"two kinematic walls", true, false, true},
                        {"wall and a dynamic crate", false, false, false},
                        {"an enemy's bone", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapeWorld w;
    // Without this the dynamic crate would fall out of the tape's path, as there is no floor.
    w.physics.SetGravity({0, 0, 0});
    gb::GameObject* left = w.Box("left", {-1, 0, 5}, {2, 4, 1});
    // The left box ends at x = 0 and this one starts at 0.05, so they do not touch, while the tape
    // from -1 to 1 reaches both.
    gb::GameObject* right = w.Box("right", {1.05f, 0, 5}, {2, 4, 1}, c.crateKinematic);
    // This box is kinematic too, so belonging to an enemy is the only thing that can prevent the
    // freeze. It is parented before the frame in which the lookup registers its bones.
    if (c.enemy) {
      RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 0});
      right->transform().SetParent(&enemy->gameObject().transform(), true);
    }
    w.Steps(1);
    Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
    w.Steps(50);
    EXPECT_EQ(tape->tapeCloth()->IsFreezed(), c.freezes);
    (void)left;
  }
}

TEST(TapeTest, FreezeIsCancelledWhenTheTapeIsTornOffDuringTheWait) {
  TapeWorld w;
  w.Box("wall", {0, 0, 5}, {6, 6, 1});
  Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
  w.Steps(10);
  ASSERT_TRUE(tape->pendingFreeze());
  tape->StartRoutine(tape->PlayDestroy({0, 0, -1}));
  w.Steps(20);
  // Reads the tape itself, so the tear must still be playing after these 20 frames; a test above
  // allows 60 before it expects the object gone.
  EXPECT_FALSE(tape->tapeCloth()->IsFreezed());
}

TEST(TapeTest, FrozenTapeWhoseBodyIsGoneIsDestroyed) {
  TapeWorld w;
  gb::GameObject* wall = w.Box("wall", {0, 0, 5}, {6, 6, 1});
  Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
  w.Steps(40);
  ASSERT_TRUE(tape->tapeCloth()->IsFreezed());
  // Nothing is reported to the tape here, unlike the direct `OnAttachedDestroyed` call above; it
  // has to find out by itself that its body is gone.
  w.engine.Destroy(wall);
  w.Steps(2);
  EXPECT_EQ(w.engine.Find("tape"), nullptr);
}

TEST(TapeTest, TapeAcrossTwoBonesOfOneRagdollGetsOneRigidJoint) {
  TapeWorld w;
  RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 0});
  gb::GameObject* upper = w.Bone("upper", &enemy->gameObject(), {-0.5f, 0, 3}, 0.2f, 1.5f);
  gb::GameObject* lower = w.Bone("lower", &enemy->gameObject(), {0.5f, 0, 3}, 0.2f, 1.5f);
  w.Steps(1);
  Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
  w.Steps(20);
  // Adds up both bones because it does not matter which of them carries the joint.
  std::size_t joints = upper->GetComponents<gb::FixedJoint>().size() + lower->GetComponents<gb::FixedJoint>().size();
  EXPECT_EQ(joints, 1u);
  EXPECT_EQ(tape->tapeJoint()->fixedJoints().size(), 1u);
  EXPECT_FALSE(tape->tapeJoint()->HasSpringJoints());
  EXPECT_EQ(enemy->boundCount(), 1);
}

TEST(TapeTest, TapeAcrossAnArmAndAWallSpringsAndPullingTheArmKillsTheEnemy) {
  TapeWorld w;
  RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 0});
  enemy->MaxBounds = 100;
  gb::GameObject* arm = w.Bone("arm", &enemy->gameObject(), {-0.6f, 0, 3}, 0.2f, 1.5f);
  // Its near face is at z = 3.5, behind the arm's front at 2.8, so the tape meets the arm first
  // and then reaches the wall beside it.
  gb::GameObject* wall = w.Box("wall", {1.5f, 0, 4}, {2, 3, 1});
  auto* wallListener = wall->AddComponent<RecordingListener>();
  w.Steps(1);
  Tape* tape = Thrown(w, {-1.2f, 0, 0}, 2.4f);
  w.Steps(40);
  ASSERT_EQ(tape->tapeJoint()->springJointsData().size(), 1u);
  EXPECT_EQ(wallListener->calls.back(), "connected:arm");
  EXPECT_EQ(std::count(enemy->calls.begin(), enemy->calls.end(), "Connected:wall"), 1);
  EXPECT_FALSE(enemy->IsKilled());
  // Pulls up to 3 units in all. Even a joint as long as the whole 2.4 tape would end at about 5.4
  // / 2.4 = 2.25 times its length, well past the limit.
  for (int f = 0; f < 30 && !enemy->IsKilled(); ++f) {
    arm->transform().Translate({-0.1f, 0, 0});
    w.Steps(1);
  }
  EXPECT_TRUE(enemy->IsKilled());
}

}  // namespace
}  // namespace gluebound
