#include <gtest/gtest.h>

#include <random>

#include "platform/physics/PhysicsFixture.h"

namespace gb {
namespace {

using test::PhysicsScene;

// One random collider: a sphere, capsule or box, turned any way, static or on a kinematic
// body one level up (so both the lone-object and the compound-child paths are compared).
struct RandomCase {
  explicit RandomCase(std::mt19937& rng) {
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

}  // namespace
}  // namespace gb
