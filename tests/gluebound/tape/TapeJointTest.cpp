/*
 * Checks how a tape's joint turns nodes held by bodies into physics joints: a rigid one between
 * bones of one ragdoll, a spring between bodies that are otherwise unrelated. Most scenes are
 * built in one order: bodies first, a world step where bones must register, then a PinnedTape that
 * marks cloth nodes as attached without a throw. OnAttached then names the touched bodies, and
 * further steps let the joint search the cloth for links. The rest moves bodies, tears the tape or
 * destroys a body, and reads the spring records and the enemy's state. Pair keys and the
 * configured length range are tested on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gluebound/tape/TapeJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/SpringJoint.h"
#include "gluebound/tape/TapeWorld.h"
#include "platform/core/Log.h"

namespace gluebound {
namespace {

using test::RecordingEnemy;
using test::TapeWorld;

gb::Rigidbody* BodyOf(gb::GameObject* o) { return o->GetComponent<gb::Rigidbody>(); }

// A tape whose nodes are pinned by hand: the first column to `a`, the last to `b`.
struct PinnedTape {
  // Held by reference, so the world has to be declared before the fixture and outlive it. The
  // three pointers below are plain ones to things the world made; nothing here deletes them.
  TapeWorld& w;
  Tape* tape;
  TapeCloth* cloth;
  TapeJoint* joint;

  PinnedTape(TapeWorld& world, gb::Rigidbody* a, gb::Rigidbody* b) : w(world) {
    tape = w.MakeTape({0, 0, 0});
    cloth = tape->tapeCloth();
    joint = tape->tapeJoint();
    cloth->Generate({0.9f, 0.3f}, 0.3f);  // 3 x 2, between the two bodies
    // Columns 0 and 2 are pinned and column 1 stays free, so a link between the two bodies has to
    // be found through the cloth rather than on one node.
    for (int j = 0; j < 2; ++j) {
      Pin(cloth->Grid(0, j), a);
      Pin(cloth->Grid(2, j), b);
    }
  }
  // Fills in by hand what the joint reads from an attached node. AttachedNodes keeps the node's
  // address, so the grid must not be generated again once nodes are pinned.
  void Pin(Node& n, gb::Rigidbody* body) {
    n.isAttached = true;
    n.attachedBody = body;
    // The point is stored in the body's own space, so it follows the body when a test moves it.
    n.attachOffset = body->transform().InverseTransformPoint(n.position);
    cloth->AttachedNodes.push_back(&n);
    // Each body is pinned twice, once per row, so without this search four pins would list four
    // bodies instead of two.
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

  // The wall shares no ragdoll with the bones, so of the three possible pairs only upper and lower
  // may be joined.
  joint->OnAttached({BodyOf(upper), BodyOf(lower), BodyOf(wall)});
  joint->OnAttached({BodyOf(third)});  // a later step: no rigid joint to the others
  ASSERT_EQ(joint->fixedJoints().size(), 1u);
  const gb::FixedJoint* made = joint->fixedJoints()[0].Get();
  // The joint component sits on the body named first in the batch and points at the second.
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
  // One step before the tape exists lets the arm be registered as a bone of its enemy.
  w.Steps(1);
  PinnedTape t(w, BodyOf(arm), BodyOf(wall));
  std::vector<std::pair<gb::Rigidbody*, gb::Rigidbody*>> connected, glued;
  t.joint->OnConnected.Subscribe([&](gb::Rigidbody* a, gb::Rigidbody* b) { connected.emplace_back(a, b); });
  t.joint->OnGlued.Subscribe([&](gb::Rigidbody* a, gb::Rigidbody* b) { glued.emplace_back(a, b); });

  t.joint->OnAttached({BodyOf(arm), BodyOf(wall)});
  w.Steps(1);
  EXPECT_FALSE(t.joint->HasSpringJoints());  // the quiet time has not passed
  w.Steps(3);
  // Four steps have now run since the bodies were reported, enough for the quiet time to pass. The
  // assertion also guards the element access below.
  ASSERT_EQ(t.joint->springJointsData().size(), 1u);
  const SpringJointData& record = t.joint->springJointsData()[0];
  EXPECT_EQ(record.BodyA, BodyOf(arm));
  EXPECT_EQ(record.BodyB, BodyOf(wall));
  // The first column lies at x = 0 and the last at x = 0.9, which gives the 0.9 expected here and
  // again as the spring's minDistance.
  EXPECT_NEAR(record.connectDistance, 0.9f, 1e-5f);
  const gb::SpringJoint* spring = record.joint.Get();
  EXPECT_FALSE(spring->autoConfigureConnectedAnchor);
  // Both anchors are in their own body's space, so they are turned back into world points before
  // comparing. Grid(0, 0) and Grid(2, 0) are the row 0 nodes, although row 1 links the same two
  // bodies.
  EXPECT_NEAR(glm::distance(arm->transform().TransformPoint(spring->anchor), t.cloth->Grid(0, 0).position), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(wall->transform().TransformPoint(spring->connectedAnchor), t.cloth->Grid(2, 0).position), 0,
              1e-5f);
  EXPECT_FLOAT_EQ(spring->minDistance, 0.9f);
  EXPECT_FLOAT_EQ(spring->spring, 2000);
  EXPECT_FLOAT_EQ(spring->damper, 300);
  // Two nodes are pinned on each side, yet a cluster must end up listing a single node.
  for (const auto& c : t.joint->clusters()) EXPECT_EQ(c->nodes.size(), 1u);
  EXPECT_EQ(connected.size(), 1u);
  EXPECT_EQ(glued.size(), 1u);  // once per pair, though nodes from both sides searched
}

TEST(TapeJointTest, IgnoreGluingMakesNoJointButStillReportsTheGlue) {
  TapeWorld w;
  gb::GameObject* a = w.Box("a", {-0.2f, 0, 0}, {0.2f, 1, 1});
  gb::GameObject* b = w.Box("b", {1.2f, 0, 0}, {0.4f, 2, 2});
  // The tag is on one body of the pair only, and that must be enough to stop the spring.
  b->SetTag("IgnoreGluing");
  PinnedTape t(w, BodyOf(a), BodyOf(b));
  int glued = 0;
  t.joint->OnGlued.Subscribe([&](gb::Rigidbody*, gb::Rigidbody*) { ++glued; });
  t.joint->OnAttached({BodyOf(a), BodyOf(b)});
  // One step more than the spring tests wait, so a missing spring cannot be put down to the quiet
  // time.
  w.Steps(5);
  EXPECT_FALSE(t.joint->HasSpringJoints());
  EXPECT_EQ(glued, 1);
}

// A body whose object gets the instance id `id`: objects made meanwhile use up the ids before it.
gb::Rigidbody* BodyWithId(TapeWorld& w, int id) {
  for (;;) {
    const TapeConfig probe;  // takes the next id
    // Stops when the next object made will get `id`. Ids only grow, so calls must ask for rising
    // ids; one that is already used up ends the loop at once and fails the expectation below.
    if (probe.GetInstanceID() + 1 >= id) break;
  }
  gb::GameObject* o = w.Box("b" + std::to_string(id), {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(o->GetInstanceID(), id);
  return BodyOf(o);
}

TEST(TapeJointTest, PairKeysKeepEveryOrderedPairApart) {
  TapeWorld w;
  gb::Rigidbody* a = BodyOf(w.Box("a", {0, 0, 0}, {1, 1, 1}));
  gb::Rigidbody* b = BodyOf(w.Box("b", {0, 0, 0}, {1, 1, 1}));
  EXPECT_NE(TapeJoint::GetPairID(a, b), TapeJoint::GetPairID(b, a));
  const int x = a->gameObject().GetInstanceID(), y = b->gameObject().GetInstanceID();
  // The larger id goes first with a hyphen between, so ids 7 and 12 give "12-7" in either argument
  // order.
  const std::string expected = std::to_string(std::max(x, y)) + "-" + std::to_string(std::min(x, y));
  EXPECT_EQ(TapeJoint::GetIndependentPairID(a, b), expected);
  EXPECT_EQ(TapeJoint::GetIndependentPairID(b, a), expected);

  // Ids whose decimal texts, joined, read the same: p with 9p' (p' = p's digits) and p9 with p,
  // as (1, 23) and (12, 3) would. Their pairs must still have keys of their own.
  int p = a->gameObject().GetInstanceID() + 100;
  const auto digits = [](int v) { return static_cast<int>(std::to_string(v).size()); };
  // With p = 150, q is 1509 and r is 9150: "150" + "9150" and "1509" + "150" both read "1509150",
  // so keys joined without a separator would collide.
  int q = 10 * p + 9, r = 9 * static_cast<int>(std::pow(10, digits(p))) + p;
  // q < r fails only when p is all nines: p = 999 makes both 9999. Moving on to 1000 gives 10009
  // and 91000, which are distinct again and in rising order, as BodyWithId needs.
  if (!(q < r)) {
    ++p;
    q = 10 * p + 9;
    r = 9 * static_cast<int>(std::pow(10, digits(p))) + p;
  }
  ASSERT_EQ(std::to_string(p) + std::to_string(r), std::to_string(q) + std::to_string(p));
  gb::Rigidbody* bp = BodyWithId(w, p);
  gb::Rigidbody* bq = BodyWithId(w, q);
  gb::Rigidbody* br = BodyWithId(w, r);
  // The six ordered pairs of three bodies. Entries 0 and 1 are the ones whose joined digits match;
  // 0 and 2, 1 and 3, 4 and 5 are mirrors of each other.
  const std::vector<std::pair<gb::Rigidbody*, gb::Rigidbody*>> pairs = {{bp, br}, {bq, bp}, {br, bp},
                                                                          {bp, bq}, {bq, br}, {br, bq}};
  for (std::size_t i = 0; i < pairs.size(); ++i)
    for (std::size_t j = i + 1; j < pairs.size(); ++j) {
      SCOPED_TRACE(testing::Message() << "pairs " << i << " and " << j);
      EXPECT_NE(TapeJoint::GetPairID(pairs[i].first, pairs[i].second),
                TapeJoint::GetPairID(pairs[j].first, pairs[j].second));
      // Mirrored pairs must share the order-free key, and the other twelve of the fifteen
      // comparisons must not.
      const bool same = pairs[i].first == pairs[j].second && pairs[i].second == pairs[j].first;
      EXPECT_EQ(TapeJoint::GetIndependentPairID(pairs[i].first, pairs[i].second) ==
                    TapeJoint::GetIndependentPairID(pairs[j].first, pairs[j].second),
                same);
    }
}

struct StretchCase {
  const char* tag;
  float stretch;  // times the joint's length
  double age;     // seconds after the spring was made
  bool tensionResistant;
  bool killed;
};

TEST(TapeJointTest, OverstretchedSpringKillsTheEnemyOnlyPastItsLimitAndGrace) {
  // The rows bracket the two limits: an untagged body's lies between 1.3 and 1.5 times the length,
  // a DynamicObstacle's between 1.05 and 1.2.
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
    // Steps last 0.02 s, so an age of 0.2 gives ten of them and 0.04 gives two.
    const int frames = static_cast<int>(c.age / 0.02);
    for (int f = 0; f < frames && !enemy->IsKilled(); ++f) {
      arm->transform().SetPosition(pulled);
      w.Steps(1);
    }
    EXPECT_EQ(enemy->IsKilled(), c.killed);
  }
}

// An arm glued tight to a light crate: the anchors are closer than the shortest rest length,
// so the spring pushes the crate off a little. That is no pull and must not kill; yanking the
// arm away still does.
TEST(TapeJointTest, ArmGluedTightToALightCrateLivesUntilItIsReallyPulled) {
  struct Case {
    const char* tag;
    float gap;  // between the two anchors when the spring is made
  };
  const Case cases[] = {{"DynamicObstacle", 0.10f}, {"DynamicObstacle", 0.15f}, {"Untagged", 0.10f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " gap " << c.gap);
    TapeWorld w;
    // Without gravity the crate is moved by the spring alone, so its drift can be measured.
    w.physics.SetGravity({0, 0, 0});
    RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 0});
    gb::GameObject* arm = w.Bone("arm", &enemy->gameObject(), {-0.2f, 0, 0}, 0.1f, 0.6f);
    gb::GameObject* crate = w.Box("crate", {0.25f, 0, 0}, {0.3f, 0.3f, 0.3f}, /*kinematic=*/false);
    BodyOf(crate)->SetMass(2);
    crate->SetTag(c.tag);
    w.Steps(1);
    PinnedTape t(w, BodyOf(arm), BodyOf(crate));
    for (int j = 0; j < 2; ++j) {  // the first and last columns, c.gap apart
      t.cloth->Grid(0, j).position = {-c.gap / 2, 0.1f * j, 0};
      t.cloth->Grid(2, j).position = {c.gap / 2, 0.1f * j, 0};
    }
    // Pin took the offsets from the positions Generate gave. The nodes have moved since, so the
    // offsets are taken again, or the anchors would keep the old 0.9 distance.
    for (Node* n : t.cloth->AttachedNodes) n->attachOffset = n->attachedBody->transform().InverseTransformPoint(n->position);
    t.joint->OnAttached({BodyOf(arm), BodyOf(crate)});
    w.Steps(60);
    ASSERT_EQ(t.joint->springJointsData().size(), 1u);
    // The crate starts at x = 0.25. A gap of 0.10 is half the shortest rest length of 0.2, so the
    // spring pushes outwards until the crate has moved by more than 0.02.
    EXPECT_GT(crate->transform().position().x, 0.27f) << "the spring pushed the crate off";
    EXPECT_FALSE(enemy->IsKilled()) << "nothing pulled";
    // The arm jumps a whole unit away from the crate, several times the rest length, and one step
    // must be enough to judge it.
    arm->transform().SetPosition({-1.2f, 0, 0});
    w.Steps(1);
    EXPECT_TRUE(enemy->IsKilled()) << "a real pull";
  }
}

// The spring's rest length is clamped into [MinJointDist, MaxJointDist]; a range the wrong way
// round is refused for the defaults before any spring is made.
TEST(TapeJointTest, ASpringRangeTheWrongWayRoundIsRefusedForTheDefaults) {
  struct Case {
    float min, max;
    float wantMin, wantMax;
    bool refused;
  };
  // Equal bounds are a valid range and fix the length at exactly 0.5. The last row needs a check
  // of its own, since a comparison such as max < min is false for NaN.
  const Case cases[] = {{0.2f, 1, 0.2f, 1, false},
                        {0.5f, 0.5f, 0.5f, 0.5f, false},
                        {2, 0.5f, 0.2f, 1, true},
                        {0.6f, 0.59f, 0.2f, 1, true},
                        {0.3f, std::nanf(""), 0.2f, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
    TapeWorld w;
    w.config._minJointDist = c.min;
    w.config._maxJointDist = c.max;
    // Capturing starts before the tape is made, because the refusal must already be logged once
    // PinnedTape is built.
    gb::LogCapture log;
    RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 0});
    gb::GameObject* arm = w.Bone("arm", &enemy->gameObject(), {-0.2f, 0, 0}, 0.1f, 0.6f);
    gb::GameObject* wall = w.Box("wall", {1.2f, 0, 0}, {0.4f, 2, 2});
    w.Steps(1);
    PinnedTape t(w, BodyOf(arm), BodyOf(wall));  // anchors 0.6 apart
    EXPECT_EQ(log.Contains("MinJointDist"), c.refused);
    EXPECT_FLOAT_EQ(w.config.MinJointDist(), c.wantMin);
    EXPECT_FLOAT_EQ(w.config.MaxJointDist(), c.wantMax);
    t.joint->OnAttached({BodyOf(arm), BodyOf(wall)});
    w.Steps(4);
    ASSERT_EQ(t.joint->springJointsData().size(), 1u);
    const float rest = t.joint->springJointsData()[0].joint->minDistance;
    EXPECT_GE(rest, c.wantMin);
    EXPECT_LE(rest, c.wantMax);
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
  // No step runs between starting the routine and this check, so the springs have to go at once,
  // not when the tearing ends.
  EXPECT_FALSE(t.joint->HasSpringJoints());
  // This puts the arm's anchor 3.7 from the wall's, about four times the old length, which would
  // kill if a spring record were still judged.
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
  // The tape itself is left alone, so the record has to go because one of its two bodies is gone.
  w.engine.Destroy(b);
  w.Steps(2);
  EXPECT_FALSE(t.joint->HasSpringJoints());
}

}  // namespace
}  // namespace gluebound
