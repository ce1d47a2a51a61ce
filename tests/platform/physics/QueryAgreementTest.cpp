#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/physics/PhysicsFixture.h"

namespace gb {
namespace {

using test::PhysicsScene;

// One random collider: a sphere, capsule or box, turned any way, static or on a kinematic
// body one level up (so both the lone-object and the compound-child paths are compared).
// Returns the object holding it (the body's, when it has one).
GameObject* AddRandomCollider(PhysicsScene& s, std::mt19937& rng) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.2f, 1.5f);
  auto v3 = [&](float scale) { return glm::vec3(unit(rng), unit(rng), unit(rng)) * scale; };
  GameObject* holder = s.engine.CreateGameObject("holder");
  holder->transform().SetPosition(v3(1.0f));
  GameObject* o = holder;
  if (rng() % 2) {
    holder->AddComponent<Rigidbody>()->SetKinematic(true);
    o = s.engine.CreateGameObject("part");
    o->transform().SetParent(&holder->transform());
    o->transform().SetLocalPosition(v3(1.0f));
  }
  o->transform().SetRotation(glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng))));
  switch (rng() % 3) {
    case 0: o->AddComponent<SphereCollider>()->SetRadius(size(rng)); break;
    case 1: {
      auto* c = o->AddComponent<CapsuleCollider>();
      c->SetRadius(size(rng) * 0.5f);
      c->SetHeight(size(rng) * 3.0f);
      c->SetDirection(static_cast<int>(rng() % 3));
      break;
    }
    default: o->AddComponent<BoxCollider>()->SetSize(v3(1.0f) + glm::vec3(1.2f)); break;
  }
  return holder;
}

// One random collider and a sphere aimed near it.
struct RandomCase {
  explicit RandomCase(std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto v3 = [&](float scale) { return glm::vec3(unit(rng), unit(rng), unit(rng)) * scale; };
    GameObject* holder = AddRandomCollider(s, rng);
    origin = rng() % 2 ? holder->transform().position() + v3(1.5f) : v3(3.0f);
    radius = std::uniform_real_distribution<float>(0.05f, 0.6f)(rng);
    // Aimed near the shape, so that hits, misses and near misses all come up.
    glm::vec3 target = holder->transform().position() + v3(1.2f);
    direction = glm::normalize(target - origin + glm::vec3(1e-3f));
  }
  PhysicsScene s;
  glm::vec3 origin, direction;
  float radius;
};

bool Overlap(PhysicsWorld& w, PhysicsWorld::QueryPath path, const glm::vec3& c, float r) {
  w.queryPath = path;
  return w.CheckSphere(c, r);
}

bool Cast(PhysicsWorld& w, PhysicsWorld::QueryPath path, const RandomCase& q, float r, QueryHit& hit) {
  w.queryPath = path;
  return w.SphereCast(q.origin, r, q.direction, hit, 8.0f);
}

TEST(QueryAgreement, ClosedFormAnswersMatchBulletsGenericPathOnRandomCases) {
  using Path = PhysicsWorld::QueryPath;
  std::mt19937 rng(20261224);
  int overlapsCompared = 0, overlapsTrue = 0, castsCompared = 0, castsHit = 0;
  constexpr int kCases = 600;
  for (int i = 0; i < kCases; ++i) {
    RandomCase q(rng);
    PhysicsWorld& w = q.s.physics;
    // Cases within a hair of touching may go either way on either path; they say nothing.
    bool inner = Overlap(w, Path::ClosedForm, q.origin, q.radius * 0.998f);
    bool outer = Overlap(w, Path::ClosedForm, q.origin, q.radius * 1.002f);
    if (inner == outer) {
      ++overlapsCompared;
      overlapsTrue += inner;
      EXPECT_EQ(Overlap(w, Path::BulletGeneric, q.origin, q.radius), inner) << "case " << i;
    }
    if (inner != outer) continue;
    QueryHit thin, thick, fast, generic;
    bool thinHit = Cast(w, Path::ClosedForm, q, q.radius * 0.99f, thin);
    bool thickHit = Cast(w, Path::ClosedForm, q, q.radius * 1.01f, thick);
    if (thinHit != thickHit) continue;  // grazing
    ++castsCompared;
    bool fastHit = Cast(w, Path::ClosedForm, q, q.radius, fast);
    bool genericHit = Cast(w, Path::BulletGeneric, q, q.radius, generic);
    ASSERT_EQ(fastHit, genericHit) << "case " << i;
    if (!fastHit) continue;
    ++castsHit;
    EXPECT_EQ(fast.collider, generic.collider) << "case " << i;
    EXPECT_EQ(fast.rigidbody, generic.rigidbody) << "case " << i;
    PrimitiveShape shape;
    ASSERT_TRUE(fast.collider->WorldPrimitive(shape));
    glm::vec3 centre = q.origin + q.direction * fast.distance;
    EXPECT_NEAR(glm::length(primitive::ClosestPoint(shape, centre) - centre), q.radius, 1e-4f)
        << "the closed form stops exactly at the touch; case " << i;
    // Bullet's sweep advances conservatively and stops up to a centimetre short of the touch.
    EXPECT_NEAR(fast.distance, generic.distance, 1e-2f) << "case " << i;
    EXPECT_LT(glm::length(fast.point - generic.point), 2e-2f) << "case " << i;
    EXPECT_GT(glm::dot(fast.normal, generic.normal), 0.995f) << "case " << i;
  }
  // The table must say something: most cases decided, and both answers well represented.
  EXPECT_GT(overlapsCompared, kCases * 9 / 10);
  EXPECT_GT(overlapsTrue, 60);
  EXPECT_GT(castsCompared, kCases * 8 / 10);
  EXPECT_GT(castsHit, 150);
}

std::vector<Collider*> Overlapping(PhysicsWorld& w, PhysicsWorld::QueryPath path, const glm::vec3& c, float r) {
  w.queryPath = path;
  std::vector<Collider*> found;
  w.OverlapSphere(c, r, found);
  std::sort(found.begin(), found.end());
  return found;
}

// Several colliders close together, so that a sphere overlaps a few at once and a ray passes
// through some to reach the nearest: the "all" and "nearest" rules are compared, not one shape.
TEST(QueryAgreement, OverlapSphereAndRaycastMatchBulletsGenericPathInCrowdedScenes) {
  using Path = PhysicsWorld::QueryPath;
  std::mt19937 rng(20270102);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), radius(0.1f, 1.5f);
  int overlapsCompared = 0, overlapsSeveral = 0, raysCompared = 0, raysHit = 0, raysThroughSeveral = 0, normalsAlike = 0;
  constexpr int kScenes = 60, kQueries = 20;
  for (int scene = 0; scene < kScenes; ++scene) {
    PhysicsScene s;
    for (int k = 0; k < 6; ++k) AddRandomCollider(s, rng);
    PhysicsWorld& w = s.physics;
    for (int i = 0; i < kQueries; ++i) {
      glm::vec3 centre = glm::vec3(unit(rng), unit(rng), unit(rng)) * 2.5f;
      float r = radius(rng);
      // A collider within a hair of the sphere's surface may go either way on either path.
      std::vector<Collider*> inner = Overlapping(w, Path::ClosedForm, centre, r * 0.998f);
      if (inner == Overlapping(w, Path::ClosedForm, centre, r * 1.002f)) {
        ++overlapsCompared;
        overlapsSeveral += inner.size() > 1;
        EXPECT_EQ(Overlapping(w, Path::ClosedForm, centre, r), inner) << "scene " << scene << " query " << i;
        EXPECT_EQ(Overlapping(w, Path::BulletGeneric, centre, r), inner) << "scene " << scene << " query " << i;
      }

      glm::vec3 origin = glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng))) * 5.0f;
      glm::vec3 direction = glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng)) * 1.5f - origin);
      QueryHit fast, generic, thin;
      w.queryPath = Path::ClosedForm;
      bool fastHit = w.Raycast(origin, direction, fast, 12.0f);
      // Grazing rays, and near misses a thin sphere would touch, say nothing.
      bool thinHit = w.SphereCast(origin, 0.05f, direction, thin, 12.0f);
      if (fastHit != thinHit || (fastHit && (thin.collider != fast.collider || glm::dot(fast.normal, -direction) < 0.05f)))
        continue;
      ++raysCompared;
      w.queryPath = Path::BulletGeneric;
      bool genericHit = w.Raycast(origin, direction, generic, 12.0f);
      ASSERT_EQ(fastHit, genericHit) << "scene " << scene << " query " << i;
      if (!fastHit) continue;
      ++raysHit;
      // From just inside the first collider on, the ray finds what lies behind it, if anything.
      w.queryPath = Path::ClosedForm;
      QueryHit behind;
      raysThroughSeveral += w.Raycast(fast.point + direction * 1e-3f, direction, behind, 12.0f);
      EXPECT_EQ(fast.collider, generic.collider) << "scene " << scene << " query " << i;
      EXPECT_EQ(fast.rigidbody, generic.rigidbody) << "scene " << scene << " query " << i;
      PrimitiveShape shape;
      ASSERT_TRUE(fast.collider->WorldPrimitive(shape));
      // The closed form stops on the surface: a millimetre before it is outside, one after inside.
      glm::vec3 before = fast.point - direction * 1e-3f, after = fast.point + direction * 1e-3f;
      EXPECT_GT(glm::length(primitive::ClosestPoint(shape, before) - before), 0.0f) << "scene " << scene << " query " << i;
      EXPECT_LT(glm::length(primitive::ClosestPoint(shape, after) - after), 1e-4f) << "scene " << scene << " query " << i;
      EXPECT_LT(glm::length(origin + direction * fast.distance - fast.point), 1e-4f);
      // Bullet's ray test on convex shapes stops short, within its collision margin (4 cm), and
      // rounds edges and corners by it, so that near them its normal leans.
      EXPECT_GE(fast.distance - generic.distance, -1e-4f) << "scene " << scene << " query " << i;
      EXPECT_LE(fast.distance - generic.distance, 0.045f) << "scene " << scene << " query " << i;
      EXPECT_GT(glm::dot(fast.normal, generic.normal), 0.5f) << "scene " << scene << " query " << i;
      normalsAlike += glm::dot(fast.normal, generic.normal) > 0.99f;
    }
  }
  EXPECT_GT(overlapsCompared, kScenes * kQueries * 9 / 10);
  EXPECT_GT(overlapsSeveral, 200);
  EXPECT_GT(raysCompared, kScenes * kQueries * 8 / 10);
  EXPECT_GT(raysHit, 500);
  EXPECT_GT(raysThroughSeveral, 250);
  EXPECT_GT(normalsAlike, raysHit * 9 / 10);
}

}  // namespace
}  // namespace gb
