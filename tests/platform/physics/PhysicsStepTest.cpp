#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/physics/FixedJoint.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SpringJoint.h"
#include "support/CountingAllocator.h"

// Counts heap allocations made through operator new by this program, to show that a physics
// step in a settled world allocates nothing.
using gb::test::g_allocations;


namespace gb {
namespace {

using test::Motion;
using test::PhysicsScene;

// A little of everything: a pile of spinning boxes and balls on the ground, a kinematic paddle
// sweeping through them, a box on a spring and another on a fixed joint.
struct ScriptedWorld {
  PhysicsScene s;
  std::vector<GameObject*> moving;
  GameObject* paddle;

  ScriptedWorld() {
    s.Box("ground", {0, -0.5f, 0}, {20, 1, 20}, Motion::Static);
    for (int i = 0; i < 8; ++i) {
      float f = static_cast<float>(i);
      GameObject* o = i % 3 == 2 ? s.Ball("ball", {0.3f * f - 1.0f, 1.0f + 1.1f * f, 0.2f * f}, 0.4f, Motion::Dynamic)
                                 : s.Box("box", {0.3f * f - 1.0f, 1.0f + 1.1f * f, 0.2f * f}, {1, 0.6f, 0.8f},
                                         Motion::Dynamic, 1.0f + f);
      o->GetComponent<Rigidbody>()->SetAngularVelocity({0.5f * f, 1.0f, -0.3f * f});
      moving.push_back(o);
    }
    paddle = s.Box("paddle", {-6, 0.5f, 0}, {0.5f, 1, 4}, Motion::Kinematic);
    GameObject* hook = s.Box("hook", {4, 4, 0}, {0.2f, 0.2f, 0.2f}, Motion::Kinematic);
    GameObject* sprung = s.Box("sprung", {4, 2, 0}, {0.5f, 0.5f, 0.5f}, Motion::Dynamic);
    auto* spring = sprung->AddComponent<SpringJoint>();
    spring->connectedBody = hook->GetComponent<Rigidbody>();
    spring->spring = 200.0f;
    spring->damper = 5.0f;
    spring->minDistance = 1.0f;
    spring->maxDistance = 1.5f;
    GameObject* welded = s.Box("welded", {4.8f, 2, 0}, {0.5f, 0.5f, 0.5f}, Motion::Dynamic);
    welded->AddComponent<FixedJoint>()->connectedBody = sprung->GetComponent<Rigidbody>();
    moving.push_back(sprung);
    moving.push_back(welded);
  }

  void Step(int i) {
    paddle->GetComponent<Rigidbody>()->MovePosition({-6.0f + 0.05f * static_cast<float>(i % 240), 0.5f, 0});
    s.Steps(1);
  }

  std::uint64_t Hash() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    };
    for (GameObject* o : moving) {
      glm::vec3 p = o->transform().position();
      glm::quat q = o->transform().rotation();
      for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mix(f);
    }
    return h;
  }
};

TEST(PhysicsStep, IdenticalInputsGiveIdenticalWorlds) {
  auto run = [] {
    ScriptedWorld w;
    for (int i = 0; i < 300; ++i) w.Step(i);
    return w.Hash();
  };
  std::uint64_t first = run();
  EXPECT_EQ(run(), first);
  // Pinned, so that a change of the simulation (or of the build) that moves anything shows. The
  // web build's compiler contracts and orders float operations differently: its own pin.
#if defined(__EMSCRIPTEN__)
  EXPECT_EQ(first, 17201937014628369605ull) << "hash " << first;
#else
  EXPECT_EQ(first, 8911391411614975338ull) << "hash " << first;
#endif
}

TEST(PhysicsStep, ASettledWorldStepsAndAnswersQueriesWithoutAllocating) {
  ScriptedWorld w;
  for (int i = 0; i < 400; ++i) w.Step(i);  // every pair has met, every list has grown
  PhysicsWorld& physics = w.s.physics;
  std::vector<Collider*> overlaps;
  overlaps.reserve(32);
  QueryHit hit;
  long before = g_allocations.load();
  int hits = 0;
  for (int i = 0; i < 200; ++i) {
    physics.Step(0.02f);
    float x = -3.0f + 0.03f * static_cast<float>(i);
    hits += physics.SphereCast({x, 3, -3}, 0.2f, {0, -0.5f, 1}, hit, 10.0f);
    hits += physics.CheckSphere({x, 0.3f, 0}, 0.5f);
    hits += static_cast<int>(physics.OverlapSphere({x, 0.3f, 0}, 1.0f, overlaps));
    hits += physics.Raycast({x, 5, 0.5f}, {0, -1, 0}, hit, 10.0f);
  }
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GT(hits, 200) << "the queries did find things";
}

// Boxes placed at one point touch every other one: the contact tracking keeps one small record a
// touching pair (not one a contact point, twice over), a small part of the 3 KB Bullet keeps for
// it (manifold, solver rows, pair cache). The checker's question about such levels answers too.
TEST(PhysicsStep, BodiesStartingInsideEachOtherCostLittleTrackingPerTouchingPair) {
  PhysicsScene s;
  constexpr int kBoxes = 150;
  for (int i = 0; i < kBoxes; ++i) s.Box("crate", {0, 0.001f * static_cast<float>(i), 0}, {1, 1, 1}, Motion::Dynamic);
  s.Steps(2);  // the second step holds this step's pairs beside the last one's
  constexpr double kPairs = kBoxes * (kBoxes - 1) / 2;
  EXPECT_LE(static_cast<double>(s.physics.contactTrackingBytes()) / kPairs, 250.0);

  std::size_t found = 0;
  EXPECT_EQ(s.physics.StartingOverlaps(4, &found).size(), 4u) << "after the step, still inside each other";
  EXPECT_EQ(found, 1000u) << "counted up to a thousand";
}

}  // namespace
}  // namespace gb
