/*
 * Checks the angle and rotation helpers, then the Transform hierarchy that uses such rotations.
 * The math tests call free functions and compare the results within a tolerance. The Transform
 * tests make objects in a fresh Engine, link them with SetParent and read back local and world
 * values. The longest of them works out the world values again from the chain of local ones and
 * demands exact equality from the cached getters, so the order of the floating-point operations is
 * part of that check.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathEx.h"

namespace gb {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathEx, ScreenDragAnglesFollowTheGameConvention) {
  struct Case {
    glm::vec2 drag;
    float degrees;
  };
  // The answer is signed: a drag along -y gives -90, not 270.
  for (const Case& c : {Case{{1, 0}, 0}, Case{{0, 1}, 90}, Case{{-1, 0}, 180}, Case{{0, -1}, -90}, Case{{1, 1}, 45}})
    EXPECT_NEAR(ScreenAngle(c.drag), c.degrees, 1e-4f) << c.drag.x << "," << c.drag.y;
}

TEST(MathEx, RotationsTurnAxesTheLeftHandedWay) {
  // A positive turn about y takes forward to the right; about x takes forward down; about z
  // takes right up.
  ExpectNear(EulerToQuat({0, 90, 0}) * kForward, kRight);
  ExpectNear(EulerToQuat({90, 0, 0}) * kForward, -kUp);
  ExpectNear(EulerToQuat({0, 0, 90}) * kRight, kUp);
  // Z applies first, then X, then Y.
  glm::quat zxy = EulerToQuat({30, 40, 50});
  // A quaternion product applies its rightmost factor first, so the z turn stands last here.
  glm::quat manual = EulerToQuat({0, 40, 0}) * EulerToQuat({30, 0, 0}) * EulerToQuat({0, 0, 50});
  EXPECT_NEAR(AngleBetween(zxy, manual), 0, 1e-3f);
}

TEST(MathEx, LookRotationAlongForwardIsIdentityAndAimsPlusZ) {
  EXPECT_NEAR(AngleBetween(LookRotation(kForward, kUp), glm::quat(1, 0, 0, 0)), 0, 1e-4f);
  // (1, 2, 3) is not of unit length, hence the normalize below. (0, 1, 0) lies along the y axis,
  // where a cross product with an up vector of +y would vanish.
  for (glm::vec3 dir : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(1, 2, 3), glm::vec3(0, 1, 0)}) {
    ExpectNear(LookRotation(dir) * kForward, glm::normalize(dir));
  }
  // A zero vector has no direction to look along; the answer must be the identity rather than NaN.
  EXPECT_NEAR(AngleBetween(LookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0)), 0, 1e-4f);
}

TEST(MathEx, EulerAnglesRoundTrip) {
  // Rotations are compared here, not angles, because different triples can describe one rotation.
  // At x = 90 the y and z turns share an axis, so {90, 30, 0} need not come back as the same three
  // numbers.
  for (glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(10, 20, 30), glm::vec3(0, 180, 0), glm::vec3(350, 45, 270),
                      glm::vec3(80, 300, 5), glm::vec3(90, 30, 0)}) {
    glm::quat q = EulerToQuat(e);
    EXPECT_NEAR(AngleBetween(EulerToQuat(QuatToEuler(q)), q), 0, 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectNear(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f);
  // Angles come back wrapped to positive values: -10 is read as 350.
  ExpectNear(QuatToEuler(EulerToQuat({-10, 0, 0})), {350, 0, 0}, 1e-3f);
}

TEST(MathEx, DeltaAngleTakesTheShortWay) {
  // 10 - 350 is -340, and one full turn added makes it 20. The half turn below is the tie, which
  // must come out as +180.
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
}

TEST(Transform, ParentingKeepsTheWorldOrTheLocalPose) {
  Engine engine;
  GameObject* parent = engine.CreateGameObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});

  GameObject* kept = engine.CreateGameObject("kept");
  kept->transform().SetPosition({0, 0, 5});
  // Keeping the world pose means rewriting the local one. The offset (-10, 0, 5) from the parent,
  // turned back by 90 degrees and halved, becomes the local position (-2.5, 0, -5), with a local
  // scale of 0.5.
  kept->transform().SetParent(&parent->transform(), true);
  ExpectNear(kept->transform().position(), {0, 0, 5});
  ExpectNear(kept->transform().lossyScale(), {1, 1, 1});
  ExpectNear(kept->transform().forward(), kForward);

  GameObject* local = engine.CreateGameObject("local");
  local->transform().SetLocalPosition({0, 0, 1});
  local->transform().SetParent(&parent->transform(), false);
  ExpectNear(local->transform().localPosition(), {0, 0, 1});
  ExpectNear(local->transform().position(), {12, 0, 0});  // forward of the parent is +x, scaled by 2
  ExpectNear(local->transform().forward(), kRight);

  // The way back: (12, 0, 0) less the parent's position is (2, 0, 0), turned back (0, 0, 2), and
  // divided by the scale (0, 0, 1).
  ExpectNear(parent->transform().InverseTransformPoint(local->transform().position()), {0, 0, 1});
  // A direction is only turned, while a vector is scaled as well; the parent's position enters
  // neither.
  ExpectNear(parent->transform().TransformDirection(kForward), kRight);
  ExpectNear(parent->transform().TransformVector(kForward), 2.0f * kRight);
}

// The world values worked out from the chain of local ones, the way they are without a cache.
struct ChainValues {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
  glm::mat4 matrix;
};

// Repeats the products in a fixed order, because floating-point multiplication is not associative
// and another grouping could differ in the last bits. The position climbs from the object to the
// root; rotation, scale and matrix run from the root down.
ChainValues Uncached(const Transform& t) {
  ChainValues v{t.localPosition(), t.localRotation(), t.localScale(), glm::mat4(1.0f)};
  for (const Transform* p = t.parent(); p; p = p->parent())
    v.position = p->localPosition() + p->localRotation() * (p->localScale() * v.position);
  std::vector<const Transform*> chain;
  for (const Transform* p = &t; p; p = p->parent()) chain.insert(chain.begin(), p);
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1.0f};
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const Transform* p = chain[i];
    glm::mat4 local = glm::translate(glm::mat4(1.0f), p->localPosition()) * glm::mat4_cast(p->localRotation()) *
                      glm::scale(glm::mat4(1.0f), p->localScale());
    // The root's own values replace the starting ones, and the links below are multiplied on from
    // the right.
    rotation = i == 0 ? p->localRotation() : rotation * p->localRotation();
    scale = i == 0 ? p->localScale() : scale * p->localScale();
    v.matrix = i == 0 ? local : v.matrix * local;
  }
  v.rotation = rotation;
  v.scale = scale;
  return v;
}

// Every change above a cached object reaches it, and a cached value has the bits of the uncached one.
TEST(Transform, CachedWorldValuesFollowEveryChangeAboveAndKeepTheirBits) {
  LogCapture quiet;
  Engine engine;
  std::vector<Transform*> chain;
  for (int i = 0; i < 6; ++i) {
    Transform& t = engine.CreateGameObject("link" + std::to_string(i))->transform();
    // Most of these fractions have no exact binary form, so the products round and a different
    // order of operations can show.
    t.SetLocalPosition({0.3f * i + 0.1f, -0.7f, 1.3f / (i + 1)});
    t.SetLocalEulerAngles({13.0f * i, 27.0f, 5.0f + i});
    t.SetLocalScale({1.1f, 0.9f + 0.05f * i, 1.0f});
    if (i > 0) t.SetParent(chain.back(), false);
    chain.push_back(&t);
  }
  Transform& leaf = *chain.back();
  Transform& side = engine.CreateGameObject("side")->transform();
  // A branch beside link 3: what changes at link 3 or below must leave this object's version
  // alone.
  side.SetParent(chain[2], false);

  // The pose version moves with every change of the world values since they were last read,
  // and stays while they stay.
  std::map<const Transform*, std::pair<std::uint32_t, ChainValues>> seen;
  auto expectChainValues = [&](const char* after) {
    SCOPED_TRACE(after);
    for (const Transform* t : {&leaf, &side, chain[3], chain[0]}) {
      const ChainValues want = Uncached(*t);
      EXPECT_EQ(t->position(), want.position);
      EXPECT_EQ(t->rotation(), want.rotation);
      EXPECT_EQ(t->lossyScale(), want.scale);
      EXPECT_EQ(t->localToWorldMatrix(), want.matrix);
      // The first call finds nothing recorded here and only stores a baseline.
      if (auto it = seen.find(t); it != seen.end()) {
        const ChainValues& before = it->second.second;
        const bool same = before.position == want.position && before.rotation == want.rotation &&
                          before.scale == want.scale && before.matrix == want.matrix;
        if (same)
          EXPECT_EQ(t->poseVersion(), it->second.first) << t->gameObject().name();
        else
          EXPECT_NE(t->poseVersion(), it->second.first) << t->gameObject().name();
      }
      // The version is stored after the getters above have read the values, since a move is
      // counted from the last read.
      seen[t] = {t->poseVersion(), want};
    }
  };
  expectChainValues("the first read");
  expectChainValues("a second read, from the cache");
  chain[0]->SetLocalPosition({5, 6, 7});
  expectChainValues("the root moved");
  chain[2]->SetLocalRotation(EulerToQuat({0, 90, 0}));
  expectChainValues("a middle link turned");
  chain[1]->SetLocalScale({2, 2, 2});
  expectChainValues("a link grew");
  chain[3]->SetPosition({1, 1, 1});
  expectChainValues("a link was placed in the world");
  chain[4]->SetParent(chain[1], true);
  expectChainValues("a link moved to another parent");
  // Two changes with no read between them; the version need only differ from the one last stored.
  chain[0]->Rotate({0, 0, 30});
  chain[0]->Translate({0, 1, 0});
  expectChainValues("the root turned and moved again");
}

TEST(Transform, RefusesToParentAnObjectBelowItself) {
  Engine engine;
  GameObject* a = engine.CreateGameObject("a");
  GameObject* b = engine.CreateGameObject("b");
  b->transform().SetParent(&a->transform());
  LogCapture log;
  // Accepting this would close a loop, and a walk up through parent() would not end.
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Transform, ReparentingMovesTheObjectBetweenSceneRoots) {
  Engine engine;
  Scene* s = engine.scenes().GetActiveScene();
  GameObject* a = engine.CreateGameObject("a");
  GameObject* b = engine.CreateGameObject("b");
  EXPECT_EQ(s->rootObjects().size(), 2u);
  b->transform().SetParent(&a->transform());
  // An object with a parent leaves the scene's root list, and a null parent puts it back.
  EXPECT_EQ(s->rootObjects(), std::vector<GameObject*>{a});
  b->transform().SetParent(nullptr);
  EXPECT_EQ(s->rootObjects().size(), 2u);
}

}  // namespace
}  // namespace gb
