/*
 * Checks colliders, bodies and joints through the physics world that holds them: what queries
 * report, how bodies come to rest and wake, and what a copied object keeps. Each test sets up its
 * own PhysicsScene, places objects with a given Motion and runs Steps where time has to pass.
 * Queries need no step first; they see colliders as they were last set.
 */
#include <gtest/gtest.h>

#include "platform/physics/FixedJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SpringJoint.h"
#include "platform/scene/Instantiate.h"

namespace gb {
namespace {

using test::Motion;
using test::PhysicsScene;

// A 10 x 10 floor of two triangles at y = 0.
MeshCollider* Floor(PhysicsScene& s) {
  GameObject* o = s.engine.CreateGameObject("floor");
  auto* mesh = o->AddComponent<MeshCollider>();
  // Two triangles share the diagonal from corner 0 to corner 2. Both are wound so that (b - a) x
  // (c - a) points to +y, so keep the index order when changing the corners.
  mesh->SetTriangles({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
  return mesh;
}

TEST(Colliders, ATriangleMeshHoldsBodiesAndAnswersQueriesThroughBullet) {
  PhysicsScene s;
  MeshCollider* floor = Floor(s);
  GameObject* ball = s.Ball("ball", {1, 2, 1}, 0.5f, Motion::Dynamic);
  // Time enough for the ball to drop 1.5 units and settle with its centre one radius above the
  // floor.
  s.Steps(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);

  QueryHit hit;
  ASSERT_TRUE(s.physics.SphereCast({-2, 3, 0}, 0.25f, {0, -1, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider, floor);
  EXPECT_EQ(hit.rigidbody, nullptr) << "a static collider has no body";
  // The distance is how far the sphere's centre travels before contact: 3 - 0.25 = 2.75.
  EXPECT_NEAR(hit.distance, 2.75f, 1e-2f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  // The centre is 0.1 above the floor and the radius is 0.25, so they overlap from the start. A
  // cast does not report that; CheckSphere does.
  EXPECT_FALSE(s.physics.SphereCast({-2, 0.1f, 0}, 0.25f, {0, -1, 0}, hit, 10.0f)) << "it starts in the floor";
  // Overlap begins where the height drops below the radius: 0.2 is under 0.25, and 0.3 is over it.
  EXPECT_TRUE(s.physics.CheckSphere({-2, 0.2f, 0}, 0.25f));
  EXPECT_FALSE(s.physics.CheckSphere({-2, 0.3f, 0}, 0.25f));
  ASSERT_TRUE(s.physics.Raycast({3, 1, 3}, {0, -1, 0}, hit, 5.0f));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
}

TEST(Colliders, DisabledCollidersLeaveTheWorldUntilEnabledAgain) {
  PhysicsScene s;
  GameObject* wall = s.Box("wall", {0, 0, 3}, {4, 4, 0.5f}, Motion::Static);
  auto* box = wall->GetComponent<BoxCollider>();
  QueryHit hit;
  EXPECT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
  box->SetEnabled(false);
  EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
  box->SetEnabled(true);
  box->SetSize({4, 4, 2});  // changes show at the next query
  ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
  // The wall is centred at z = 3 and now 2 deep, so its near face is at 3 - 1 = 2. With the old
  // depth of 0.5 it would be 2.75.
  EXPECT_NEAR(hit.distance, 2.0f, 1e-5f);
}

TEST(Colliders, BoundsAndClosestPointsFollowTheShapeAsPlaced) {
  PhysicsScene s;
  GameObject* o = s.engine.CreateGameObject("capsule");
  o->transform().SetPosition({1, 2, 3});
  o->transform().SetEulerAngles({0, 0, 90});  // the capsule's y axis now lies along -x
  auto* capsule = o->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.5f);
  capsule->SetHeight(3.0f);
  Bounds b = capsule->bounds();
  // The height of 3 includes the round ends, so the capsule reaches 1.5 to each side of x = 1,
  // from -0.5 to 2.5. The radius of 0.5 sets the extent in y and z.
  EXPECT_NEAR(glm::distance(b.min, glm::vec3(-0.5f, 1.5f, 2.5f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(b.max, glm::vec3(2.5f, 2.5f, 3.5f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(capsule->ClosestPoint({1, 10, 3}), glm::vec3(1, 2.5f, 3)), 0.0f, 1e-5f);
  // The tip of the round end, at x = 1 + 1.5.
  EXPECT_NEAR(glm::distance(capsule->ClosestPoint({9, 2, 3}), glm::vec3(2.5f, 2, 3)), 0.0f, 1e-5f);
  // A point inside the shape comes back unchanged, hence the exact comparison.
  EXPECT_EQ(capsule->ClosestPoint({1.2f, 2, 3}), glm::vec3(1.2f, 2, 3)) << "inside";
}

TEST(Colliders, RestingBodiesFallAsleepAndWakeWhenTouched) {
  PhysicsScene s;
  s.Box("ground", {0, 0, 0}, {10, 1, 10}, Motion::Static);
  // The ground's top is at 0.5 and the box is half a unit from centre to base, so it rests at y =
  // 1. Starting at 1.01 leaves a tiny drop that settles quickly.
  auto* body = s.Box("box", {0, 1.01f, 0}, {1, 1, 1}, Motion::Dynamic)->GetComponent<Rigidbody>();
  s.Steps(200);
  EXPECT_TRUE(body->IsSleeping());
  // VelocityChange sets the body moving at 5 units per second whatever its mass, and wakes it
  // before the next step.
  body->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(body->IsSleeping());
  s.Steps(5);
  EXPECT_GT(body->transform().position().y, 1.2f);
}

TEST(Colliders, BodiesCollidersAndJointsCopyThroughTheirFieldTables) {
  PhysicsScene s;
  GameObject* anchor = s.Box("anchor", {0, 5, 0}, {1, 1, 1}, Motion::Kinematic);
  GameObject* original = s.engine.CreateGameObject("crate");
  original->transform().SetPosition({4, 0, 0});
  auto* box = original->AddComponent<BoxCollider>();
  box->SetSize({2, 1, 1});
  box->SetCenter({0, 0.5f, 0});
  auto* body = original->AddComponent<Rigidbody>();
  body->SetMass(3.0f);
  body->SetKinematic(true);
  body->drag = 2.0f;
  auto* spring = original->AddComponent<SpringJoint>();
  // Points to a body outside the object being copied, so the copy has to refer to this same anchor
  // and not to a duplicate.
  spring->connectedBody = anchor->GetComponent<Rigidbody>();
  spring->spring = 123.0f;
  spring->maxDistance = 4.0f;
  auto* capsule = original->AddComponent<CapsuleCollider>();
  capsule->SetDirection(2);
  // Makes the capsule a trigger, which lets the query at the end leave it out and reach the box.
  capsule->SetTrigger(true);

  GameObject* copy = Instantiate(*original, glm::vec3(-4, 0, 0), glm::quat(1, 0, 0, 0));
  auto* copiedBox = copy->GetComponent<BoxCollider>();
  auto* copiedBody = copy->GetComponent<Rigidbody>();
  auto* copiedSpring = copy->GetComponent<SpringJoint>();
  EXPECT_EQ(copiedBox->size(), glm::vec3(2, 1, 1));
  EXPECT_EQ(copiedBox->center(), glm::vec3(0, 0.5f, 0));
  EXPECT_EQ(copiedBody->mass(), 3.0f);
  EXPECT_TRUE(copiedBody->isKinematic());
  EXPECT_EQ(copiedBody->drag, 2.0f);
  EXPECT_EQ(copiedSpring->connectedBody.Get(), anchor->GetComponent<Rigidbody>()) << "outside the copy: kept";
  EXPECT_EQ(copiedSpring->spring, 123.0f);
  EXPECT_EQ(copiedSpring->maxDistance, 4.0f);
  EXPECT_EQ(copy->GetComponent<CapsuleCollider>()->direction(), 2);
  EXPECT_TRUE(copy->GetComponent<CapsuleCollider>()->isTrigger());
  QueryHit hit;
  // The copy stands at x = -4 with its box centred 0.5 up, so the ray runs through the middle of
  // that box. Without Ignore, the trigger capsule could be hit first.
  ASSERT_TRUE(s.physics.Raycast({-4, 0.5f, -5}, {0, 0, 1}, hit, 10.0f, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, copiedBox) << "and the copy is in the world";
  // The hit names the copy's own body, so the copied collider is tied to it and not to the
  // original's.
  EXPECT_EQ(hit.rigidbody, copiedBody);
}

}  // namespace
}  // namespace gb
