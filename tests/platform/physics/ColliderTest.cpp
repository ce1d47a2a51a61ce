#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace gb {
namespace {

using test::Motion;
using test::PhysicsScene;

// A 10 x 10 floor of two triangles at y = 0.
MeshCollider* Floor(PhysicsScene& s) {
  GameObject* o = s.engine.CreateGameObject("floor");
  auto* mesh = o->AddComponent<MeshCollider>();
  mesh->SetTriangles({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
  return mesh;
}

TEST(Colliders, ATriangleMeshHoldsBodiesAndAnswersQueriesThroughBullet) {
  PhysicsScene s;
  MeshCollider* floor = Floor(s);
  GameObject* ball = s.Ball("ball", {1, 2, 1}, 0.5f, Motion::Dynamic);
  s.Steps(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);

  QueryHit hit;
  ASSERT_TRUE(s.physics.SphereCast({-2, 3, 0}, 0.25f, {0, -1, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider, floor);
  EXPECT_EQ(hit.rigidbody, nullptr) << "a static collider has no body";
  EXPECT_NEAR(hit.distance, 2.75f, 1e-2f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(s.physics.SphereCast({-2, 0.1f, 0}, 0.25f, {0, -1, 0}, hit, 10.0f)) << "it starts in the floor";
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
  EXPECT_NEAR(glm::distance(b.min, glm::vec3(-0.5f, 1.5f, 2.5f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(b.max, glm::vec3(2.5f, 2.5f, 3.5f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(capsule->ClosestPoint({1, 10, 3}), glm::vec3(1, 2.5f, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(capsule->ClosestPoint({9, 2, 3}), glm::vec3(2.5f, 2, 3)), 0.0f, 1e-5f);
  EXPECT_EQ(capsule->ClosestPoint({1.2f, 2, 3}), glm::vec3(1.2f, 2, 3)) << "inside";
}

TEST(Colliders, RestingBodiesFallAsleepAndWakeWhenTouched) {
  PhysicsScene s;
  s.Box("ground", {0, 0, 0}, {10, 1, 10}, Motion::Static);
  auto* body = s.Box("box", {0, 1.01f, 0}, {1, 1, 1}, Motion::Dynamic)->GetComponent<Rigidbody>();
  s.Steps(200);
  EXPECT_TRUE(body->IsSleeping());
  body->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(body->IsSleeping());
  s.Steps(5);
  EXPECT_GT(body->transform().position().y, 1.2f);
}

}  // namespace
}  // namespace gb
