/*
 * Exercises the joints a tape makes between the bodies stuck to it: a rigid joint at once between
 * bones of one ragdoll, and a spring, after a short quiet time, between bodies the cloth links.
 * The tests report contacts by calling `OnAttached` themselves; for springs they first pin cloth
 * nodes to bodies by hand, because the link is searched for through the nodes. Frames of 0.02 s
 * then carry the joint past its quiet time before its records, events and effect on an enemy are
 * checked. Where an enemy takes part, one frame runs before the first contact so that its bones
 * are registered.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gluebound/tape/TapeJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/SpringJoint.h"
#include "gluebound/tape/TapeWorld.h"

namespace gluebound {
namespace {

using test::RecordingEnemy;
using test::TapeWorld;

gb::Rigidbody* BodyOf(gb::GameObject* o) { return o->GetComponent<gb::Rigidbody>(); }

// A tape whose nodes are pinned by hand: the first column to `a`, the last to `b`.
struct PinnedTape {
  TapeWorld& w;
  Tape* tape;
  TapeCloth* cloth;
  TapeJoint* joint;

  PinnedTape(TapeWorld& world, gb::Rigidbody* a, gb::Rigidbody* b) : w(world) {
    tape = w.MakeTape({0, 0, 0});
    cloth = tape->tapeCloth();
    joint = tape->tapeJoint();
    cloth->Generate({0.9f, 0.3f}, 0.3f);  // 3 x 2, between the two bodies
    for (int j = 0; j < 2; ++j) {
      Pin(cloth->Grid(0, j), a);
      Pin(cloth->Grid(2, j), b);
    }
  }
  void Pin(Node& n, gb::Rigidbody* body) {
    n.isAttached = true;
    n.attachedBody = body;
    // The offset is kept in the body's local space, so it stays valid when the body moves or
    // turns.
    n.attachOffset = body->transform().InverseTransformPoint(n.position);
    cloth->AttachedNodes.push_back(&n);
    // Both rows pin to the same body, so without this search each body would be listed twice.
    if (std::find(cloth->AllAttachedBodies.begin(), cloth->AllAttachedBodies.end(), body) ==
        cloth->AllAttachedBodies.end())
      cloth->AllAttachedBodies.push_back(body);
  }
};

TEST(TapeJointTest, BonesOfOneRagdollTouchedInOneStepGetOneRigidJoint) {
  TapeWorld w;
  RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 3});
  gb::GameObject* upper = w.Bone("upper", &enemy->gameObject(), {0, 1, 3}, 0.1f, 0.6f);
  gb::GameObject* lower = w.Bone("lower", &enemy->gameObject(), {0, 0.4f, 3}, 0.1f, 0.6f);
  gb::GameObject* third = w.Bone("third", &enemy->gameObject(), {0, 0, 3}, 0.1f, 0.6f);
  gb::GameObject* wall = w.Box("wall", {3, 0, 3}, {1, 1, 1});
  w.Steps(1);  // the lookup registers its bones
  Tape* tape = w.MakeTape({0, 0, 0});
  TapeJoint* joint = tape->tapeJoint();
  tape->tapeCloth()->Generate({1, 1}, 0.3f);

  // The wall shares this call with the bones but is no part of the ragdoll, so the count of one
  // below also shows that no bone is fixed rigidly to it.
  joint->OnAttached({BodyOf(upper), BodyOf(lower), BodyOf(wall)});
  joint->OnAttached({BodyOf(third)});  // a later step: no rigid joint to the others
  ASSERT_EQ(joint->fixedJoints().size(), 1u);
  const gb::FixedJoint* made = joint->fixedJoints()[0].Get();
  EXPECT_EQ(&made->gameObject(), upper);
  EXPECT_EQ(made->connectedBody.Get(), BodyOf(lower));
  EXPECT_FALSE(made->enableCollision);
  EXPECT_FLOAT_EQ(made->breakForce, 10000);

  // Bones already joined get nothing more.
  joint->OnAttached({BodyOf(lower), BodyOf(upper)});
  EXPECT_EQ(joint->fixedJoints().size(), 1u);
}

TEST(TapeJointTest, ArmAndWallGetOneSpringAnchoredAtTheFirstLinkingNodes) {
  TapeWorld w;
  RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 0});
  gb::GameObject* arm = w.Bone("arm", &enemy->gameObject(), {-0.2f, 0, 0}, 0.1f, 0.6f);
  gb::GameObject* wall = w.Box("wall", {1.2f, 0, 0}, {0.4f, 2, 2});
  w.Steps(1);
  PinnedTape t(w, BodyOf(arm), BodyOf(wall));
  std::vector<std::pair<gb::Rigidbody*, gb::Rigidbody*>> connected, glued;
  t.joint->OnConnected.Subscribe([&](gb::Rigidbody* a, gb::Rigidbody* b) { connected.emplace_back(a, b); });
  t.joint->OnGlued.Subscribe([&](gb::Rigidbody* a, gb::Rigidbody* b) { glued.emplace_back(a, b); });

  t.joint->OnAttached({BodyOf(arm), BodyOf(wall)});
  w.Steps(1);
  EXPECT_FALSE(t.joint->HasSpringJoints());  // the quiet time has not passed
  // Four frames, 0.08 s in all, are enough for the spring to appear, while the single frame above
  // is not.
  w.Steps(3);
  ASSERT_EQ(t.joint->springJointsData().size(), 1u);
  const SpringJointData& record = t.joint->springJointsData()[0];
  EXPECT_EQ(record.BodyA, BodyOf(arm));
  EXPECT_EQ(record.BodyB, BodyOf(wall));
  EXPECT_NEAR(record.connectDistance, 0.9f, 1e-5f);
  const gb::SpringJoint* spring = record.joint.Get();
  EXPECT_FALSE(spring->autoConfigureConnectedAnchor);
  // Anchors are in each body's local space and must be converted before they can be compared with
  // nodes. Along x, the arm at -0.2 holds its node at 0, an anchor of 0.2; the wall at 1.2 holds
  // its node at 0.9, an anchor of -0.3.
  EXPECT_NEAR(glm::distance(arm->transform().TransformPoint(spring->anchor), t.cloth->Grid(0, 0).position), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(wall->transform().TransformPoint(spring->connectedAnchor), t.cloth->Grid(2, 0).position), 0,
              1e-5f);
  EXPECT_FLOAT_EQ(spring->minDistance, 0.9f);
  EXPECT_FLOAT_EQ(spring->spring, 2000);
  EXPECT_FLOAT_EQ(spring->damper, 300);
  for (const auto& c : t.joint->clusters()) EXPECT_EQ(c->nodes.size(), 1u);
  EXPECT_EQ(connected.size(), 1u);
  EXPECT_EQ(glued.size(), 1u);  // once per pair, though nodes from both sides searched
}

TEST(TapeJointTest, IgnoreGluingMakesNoJointButStillReportsTheGlue) {
  TapeWorld w;
  gb::GameObject* a = w.Box("a", {-0.2f, 0, 0}, {0.2f, 1, 1});
  gb::GameObject* b = w.Box("b", {1.2f, 0, 0}, {0.4f, 2, 2});
  // Only one body of the pair carries the tag, and that is enough to suppress the spring.
  b->SetTag("IgnoreGluing");
  PinnedTape t(w, BodyOf(a), BodyOf(b));
  int glued = 0;
  t.joint->OnGlued.Subscribe([&](gb::Rigidbody*, gb::Rigidbody*) { ++glued; });
  t.joint->OnAttached({BodyOf(a), BodyOf(b)});
  // Five frames outlast the four in which an untagged pair gets its spring, so its absence here is
  // not a matter of looking too early.
  w.Steps(5);
  EXPECT_FALSE(t.joint->HasSpringJoints());
  EXPECT_EQ(glued, 1);
}

TEST(TapeJointTest, PairKeysKeepEveryOrderedPairApart) {
  TapeWorld w;
  gb::Rigidbody* a = BodyOf(w.Box("a", {0, 0, 0}, {1, 1, 1}));
  gb::Rigidbody* b = BodyOf(w.Box("b", {0, 0, 0}, {1, 1, 1}));
  EXPECT_NE(TapeJoint::GetPairID(a, b), TapeJoint::GetPairID(b, a));
  const int x = a->gameObject().GetInstanceID(), y = b->gameObject().GetInstanceID();
  // The larger instance ID comes first whichever way the pair is passed: IDs 7 and 12 give "12-7"
  // both times.
  const std::string expected = std::to_string(std::max(x, y)) + "-" + std::to_string(std::min(x, y));
  EXPECT_EQ(TapeJoint::GetIndependentPairID(a, b), expected);
  EXPECT_EQ(TapeJoint::GetIndependentPairID(b, a), expected);
}

struct StretchCase {
  const char* tag;
  float stretch;  // times the joint's length
  double age;     // seconds after the spring was made
  bool tensionResistant;
  bool killed;
};

TEST(TapeJointTest, OverstretchedSpringKillsTheEnemyOnlyPastItsLimitAndGrace) {
  // The cases bracket a separate limit for each tag: between 1.3 and 1.5 times the length for an
  // untagged wall, between 1.05 and 1.2 for a DynamicObstacle. The last two repeat the deadly 1.5
  // with one condition changed, which must spare the enemy.
  const StretchCase cases[] = {
      {"Untagged", 1.5f, 0.2, false, true},   {"Untagged", 1.3f, 0.2, false, false},
      {"DynamicObstacle", 1.2f, 0.2, false, true}, {"DynamicObstacle", 1.05f, 0.2, false, false},
      {"Untagged", 1.5f, 0.04, false, false},  // too young to judge
      {"Untagged", 1.5f, 0.2, true, false},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " x" << c.stretch << " after " << c.age);
    TapeWorld w;
    RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 0});
    enemy->TensionResistance = c.tensionResistant;
    gb::GameObject* arm = w.Bone("arm", &enemy->gameObject(), {-0.2f, 0, 0}, 0.1f, 0.6f);
    gb::GameObject* wall = w.Box("wall", {1.2f, 0, 0}, {0.4f, 2, 2});
    wall->SetTag(c.tag);
    w.Steps(1);
    PinnedTape t(w, BodyOf(arm), BodyOf(wall));
    t.joint->OnAttached({BodyOf(arm), BodyOf(wall)});
    w.Steps(4);
    ASSERT_TRUE(t.joint->HasSpringJoints());
    // The arm's anchor sits 0.2 right of the arm and 0.9 left of the wall's; a kinematic arm
    // goes where it is put.
    const glm::vec3 pulled(0.9f - 0.9f * c.stretch - 0.2f, 0, 0);
    // An age of 0.2 gives 10 frames and 0.04 gives 2, counted from the end of the four frames
    // above.
    const int frames = static_cast<int>(c.age / 0.02);
    // For a stretch of 1.5 the arm is put at x = 0.9 - 1.35 - 0.2 = -0.65. Its anchor is then at
    // -0.45, which is 1.35 from the wall's anchor at 0.9, or 1.5 times the joint's length.
    for (int f = 0; f < frames && !enemy->IsKilled(); ++f) {
      arm->transform().SetPosition(pulled);
      w.Steps(1);
    }
    EXPECT_EQ(enemy->IsKilled(), c.killed);
  }
}

TEST(TapeJointTest, TornTapeDropsItsSpringsAndCannotKill) {
  TapeWorld w;
  RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 0});
  gb::GameObject* arm = w.Bone("arm", &enemy->gameObject(), {-0.2f, 0, 0}, 0.1f, 0.6f);
  gb::GameObject* wall = w.Box("wall", {1.2f, 0, 0}, {0.4f, 2, 2});
  w.Steps(1);
  PinnedTape t(w, BodyOf(arm), BodyOf(wall));
  t.joint->OnAttached({BodyOf(arm), BodyOf(wall)});
  w.Steps(4);
  ASSERT_TRUE(t.joint->HasSpringJoints());
  t.tape->StartRoutine(t.tape->PlayDestroy({0, 0, -1}));
  // No frame runs between the tear and this check, so the springs have to go as soon as the
  // routine starts, not when it ends.
  EXPECT_FALSE(t.joint->HasSpringJoints());
  // The arm's anchor lands at -2.8, 3.7 from the wall's and over four times the length, far past
  // the limit for an untagged wall had the spring survived.
  arm->transform().SetPosition({-3, 0, 0});
  w.Steps(10);
  EXPECT_FALSE(enemy->IsKilled());
}

TEST(TapeJointTest, DestroyedBodyTakesItsSpringRecordsWithIt) {
  TapeWorld w;
  gb::GameObject* a = w.Box("a", {-0.2f, 0, 0}, {0.2f, 1, 1});
  gb::GameObject* b = w.Box("b", {1.2f, 0, 0}, {0.4f, 2, 2});
  PinnedTape t(w, BodyOf(a), BodyOf(b));
  t.joint->OnAttached({BodyOf(a), BodyOf(b)});
  w.Steps(4);
  ASSERT_TRUE(t.joint->HasSpringJoints());
  w.engine.Destroy(b);
  w.Steps(2);
  EXPECT_FALSE(t.joint->HasSpringJoints());
}

}  // namespace
}  // namespace gluebound
