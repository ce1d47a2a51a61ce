/*
 * Ties boxes together with fixed, spring and character joints, advances the engine in frames of
 * 0.02 s and checks where the boxes settle, what the break hooks hear and how many joints the
 * world still counts. A joint is added to one body and points at the other through connectedBody,
 * and its settings are written before the first step. Broken or destroyed joints are judged after
 * further steps have run, when they must have left the world's count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SpringJoint.h"

namespace gb {
namespace {

using test::Motion;
using test::PhysicsScene;

// Sits on the object that owns the joint. It keeps one entry per call, so a break reported twice
// would show as a longer list.
class BreakJournal : public Component {
public:
  std::vector<float> forces;
  void OnJointBreak(float breakForce) override { forces.push_back(breakForce); }
};

// A 1 kg box hanging from a kinematic hook by a fixed joint.
struct Hanging {
  // Stays the first member: the initializers below build their objects in it, and members are
  // initialized in declaration order.
  PhysicsScene s;
  GameObject* hook = s.Box("hook", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, Motion::Kinematic);
  GameObject* box = s.Box("box", {0, 4, 0}, {1, 1, 1}, Motion::Dynamic);
  FixedJoint* joint = nullptr;
  BreakJournal* journal = box->AddComponent<BreakJournal>();

  explicit Hanging(float breakForce) {
    joint = box->AddComponent<FixedJoint>();
    joint->connectedBody = hook->GetComponent<Rigidbody>();
    joint->breakForce = breakForce;
  }
};

TEST(Joints, AFixedJointHoldsItsPoseUntilPulledHarderThanItsBreakForce) {
  Hanging strong(1000.0f);
  strong.s.Steps(50);
  EXPECT_NEAR(strong.box->transform().position().y, 4.0f, 0.01f);
  EXPECT_TRUE(strong.journal->forces.empty());
  // The box's origin at y 4, seen from the hook at y 5, is 4 - 5 = -1.
  EXPECT_NEAR(strong.joint->connectedAnchor.y, -1.0f, 1e-5f) << "worked out from where the bodies were";

  Hanging weak(5.0f);  // the box weighs 9.81 N
  std::vector<Joint*> broken;
  weak.s.physics.JointBrokenEvent.Subscribe([&](Joint* j) { broken.push_back(j); });
  // Taken while the joint is alive, so that it can be seen to turn empty. The raw pointer
  // weak.joint is afterwards only compared, never followed.
  Ref<FixedJoint> handle = weak.joint;
  weak.s.Steps(5);
  EXPECT_EQ(weak.journal->forces, std::vector<float>{5.0f}) << "told once, with the break force";
  EXPECT_EQ(broken, std::vector<Joint*>{weak.joint});
  EXPECT_FALSE(handle) << "a broken joint is destroyed";
  weak.s.Steps(30);
  // 30 steps are 0.6 s, a free fall of about 1.8 from y 4.
  EXPECT_LT(weak.box->transform().position().y, 3.0f) << "and the box falls";
  EXPECT_EQ(weak.s.physics.stats().joints, 0);
}

TEST(Joints, JointsOnAnObjectNameTheirBodiesAndGoWhenDestroyed) {
  Hanging h(1000.0f);
  auto* spring = h.box->AddComponent<SpringJoint>();
  spring->connectedBody = h.hook->GetComponent<Rigidbody>();
  // Asking for the base type must find both the fixed joint and the spring.
  std::vector<Joint*> joints = h.box->GetComponents<Joint>();
  ASSERT_EQ(joints.size(), 2u);
  for (Joint* j : joints) EXPECT_EQ(j->connectedBody.Get(), h.hook->GetComponent<Rigidbody>());
  h.s.Steps(1);
  EXPECT_EQ(h.s.physics.stats().joints, 2);
  h.s.engine.Destroy(h.joint);
  h.s.engine.Destroy(spring);
  h.s.Steps(30);
  EXPECT_EQ(h.s.physics.stats().joints, 0);
  EXPECT_LT(h.box->transform().position().y, 3.0f);
}

TEST(Joints, AJointWhoseConnectedBodyGoesHoldsToTheWorldWhereItWas) {
  Hanging h(1000.0f);
  auto* spring = h.box->AddComponent<SpringJoint>();
  spring->connectedBody = h.hook->GetComponent<Rigidbody>();
  h.s.Steps(5);
  // Only the hook goes. The box and its two joints live on, so the counts below are two joints and
  // one body.
  h.s.engine.Destroy(h.hook);
  h.s.Steps(50);
  EXPECT_FALSE(h.joint->connectedBody);
  EXPECT_NEAR(h.box->transform().position().y, 4.0f, 0.01f) << "the fixed joint now holds it to the world";
  EXPECT_EQ(h.s.physics.stats().joints, 2);
  EXPECT_EQ(h.s.physics.stats().bodies, 1);
}

TEST(Joints, ASpringHoldsTheDistanceWithinItsRange) {
  struct Case {
    float start;  // distance of the box below a static anchor
    float min, max;
    float lo, hi;  // where it must settle
  };
  // In turn: too far and pulled in to 2, too near and pushed out to 1, already in range and left
  // alone, and a maximum below the minimum, where the box must settle at the minimum of 1.2.
  for (Case c : {Case{3.0f, 1.0f, 2.0f, 1.0f, 2.0f}, Case{0.5f, 1.0f, 2.0f, 1.0f, 2.0f},
                 Case{1.5f, 1.0f, 2.0f, 1.5f, 1.5f}, Case{3.0f, 1.2f, 0.0f, 1.2f, 1.2f}}) {
    PhysicsScene s;
    // Without weight nothing stretches the spring past the edge of its range.
    s.physics.SetGravity({0, 0, 0});
    GameObject* anchor = s.Box("anchor", {0, 10, 0}, {0.1f, 0.1f, 0.1f}, Motion::Kinematic);
    GameObject* box = s.Box("box", {0, 10 - c.start, 0}, {0.2f, 0.2f, 0.2f}, Motion::Dynamic, 0.5f);
    auto* spring = box->AddComponent<SpringJoint>();
    spring->connectedBody = anchor->GetComponent<Rigidbody>();
    spring->connectedAnchor = {0, 0, 0};
    // Keeps the connected anchor at the centre of the anchor box, so the spring's length is simply
    // 10 minus the box's height.
    spring->autoConfigureConnectedAnchor = false;
    spring->spring = 2000.0f;
    // Very stiff for 0.5 kg: 300 * 0.02 / 0.5 = 12, where a plain explicit damping step diverges
    // above 2. Hence the check for a finite distance below.
    spring->damper = 300.0f;
    spring->minDistance = c.min;
    spring->maxDistance = c.max;
    s.Steps(150);
    float d = 10.0f - box->transform().position().y;
    EXPECT_GE(d, c.lo - 0.01f) << c.start << " in [" << c.min << ", " << c.max << "]";
    EXPECT_LE(d, c.hi + 0.01f) << c.start << " in [" << c.min << ", " << c.max << "]";
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_NEAR(spring->currentDistance(), d, 0.01f);
  }
}

TEST(Joints, ASpringPulledHarderThanItsBreakForceBreaksToo) {
  PhysicsScene s;
  GameObject* hook = s.Box("hook", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, Motion::Kinematic);
  GameObject* box = s.Box("box", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, Motion::Dynamic);
  auto* journal = box->AddComponent<BreakJournal>();
  auto* spring = box->AddComponent<SpringJoint>();
  spring->connectedBody = hook->GetComponent<Rigidbody>();
  spring->autoConfigureConnectedAnchor = false;
  spring->spring = 2000.0f;
  spring->minDistance = 1.0f;  // 2 units too far: 4000 N at once
  spring->breakForce = 500.0f;
  s.Steps(3);
  EXPECT_EQ(journal->forces, std::vector<float>{500.0f});
  EXPECT_EQ(s.physics.stats().joints, 0);
}

TEST(Joints, JoinedBodiesCollideWithEachOtherOnlyWhenAsked) {
  for (bool enableCollision : {false, true}) {
    PhysicsScene s;
    s.physics.SetGravity({0, 0, 0});
    GameObject* a = s.Box("a", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    // Centres 0.9 apart with half widths of 0.5 overlap by 0.1, so a contact is due at once unless
    // the joint suppresses the pair.
    GameObject* b = s.Box("b", {0.9f, 0, 0}, {1, 1, 1}, Motion::Dynamic);  // overlapping
    auto* journal = a->AddComponent<test::ContactJournal>();
    auto* joint = a->AddComponent<FixedJoint>();
    joint->connectedBody = b->GetComponent<Rigidbody>();
    joint->enableCollision = enableCollision;
    s.Steps(5);
    EXPECT_EQ(journal->events.empty(), !enableCollision) << enableCollision;
  }
}

TEST(Joints, ARagdollChainHangsWithinItsLimits) {
  PhysicsScene s;
  GameObject* upper = s.Box("upper", {0, 5, 0}, {0.2f, 1, 0.2f}, Motion::Kinematic);
  GameObject* lower = s.Box("lower", {0, 4, 0}, {0.2f, 1, 0.2f}, Motion::Dynamic);
  auto* joint = lower->AddComponent<CharacterJoint>();
  joint->connectedBody = upper->GetComponent<Rigidbody>();
  // The upper box ends at 5 - 0.5 = 4.5 and the lower one begins at 4 + 0.5 = 4.5, so this local
  // point is where the two meet.
  joint->anchor = {0, 0.5f, 0};
  joint->axis = {0, 1, 0};
  joint->swingAxis = {1, 0, 0};
  lower->GetComponent<Rigidbody>()->AddForce({3, 0, 0}, ForceMode::VelocityChange);
  for (int i = 0; i < 100; ++i) {
    s.Steps(1);
    glm::vec3 down = lower->transform().rotation() * glm::vec3(0, -1, 0);
    // -down.y is the cosine of the angle to straight down. Rounding can carry it just past 1,
    // where acos gives NaN, so it is clamped first.
    float swing = glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f)));
    // Checked after every step, since an overshoot in mid-swing could be gone by the end. The 5
    // degrees are slack for the solver.
    ASSERT_LT(swing, 40.0f + 5.0f) << "step " << i;
    ASSERT_NEAR(glm::length(lower->transform().TransformPoint({0, 0.5f, 0}) - glm::vec3(0, 4.5f, 0)), 0.0f, 0.02f)
        << "the anchor stays on the upper bone";
  }
}

}  // namespace
}  // namespace gb
