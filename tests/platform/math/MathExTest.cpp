/*
 * Pins down the conventions of the math helpers and of the transforms built on them: angles in
 * degrees, left-handed turns with +z forward, and world against local pose under a parent.
 * Rotations are compared by the angle between them or by where they take an axis, because a
 * quaternion and its negative turn alike yet differ in every component. The transform tests create
 * their objects through an Engine and read poses right after setting them, without running a
 * frame.
 */
#include <gtest/gtest.h>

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
  // The angles run from +x towards +y. Straight left gives +180 and straight down gives -90, not
  // 270.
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
  // In a quaternion product the right-hand factor acts on the vector first, so the z turn stands
  // last.
  glm::quat manual = EulerToQuat({0, 40, 0}) * EulerToQuat({30, 0, 0}) * EulerToQuat({0, 0, 50});
  EXPECT_NEAR(AngleBetween(zxy, manual), 0, 1e-3f);
}

TEST(MathEx, LookRotationAlongForwardIsIdentityAndAimsPlusZ) {
  EXPECT_NEAR(AngleBetween(LookRotation(kForward, kUp), glm::quat(1, 0, 0, 0)), 0, 1e-4f);
  // The last direction points straight up, where an up hint along the same line cannot settle the
  // roll. The forward axis must still come out right.
  for (glm::vec3 dir : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(1, 2, 3), glm::vec3(0, 1, 0)}) {
    ExpectNear(LookRotation(dir) * kForward, glm::normalize(dir));
  }
  // A zero direction has no heading and cannot be normalised; the result is the identity rotation.
  EXPECT_NEAR(AngleBetween(LookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0)), 0, 1e-4f);
}

TEST(MathEx, EulerAnglesRoundTrip) {
  // The last triple has x at 90, where the y and z turns share one axis and many triples describe
  // the same rotation. That is why the loop compares rotations and not the angles themselves.
  for (glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(10, 20, 30), glm::vec3(0, 180, 0), glm::vec3(350, 45, 270),
                      glm::vec3(80, 300, 5), glm::vec3(90, 30, 0)}) {
    glm::quat q = EulerToQuat(e);
    EXPECT_NEAR(AngleBetween(EulerToQuat(QuatToEuler(q)), q), 0, 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectNear(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f);
  // Angles read back are wrapped to positive values, so -10 returns as 350.
  ExpectNear(QuatToEuler(EulerToQuat({-10, 0, 0})), {350, 0, 0}, 1e-3f);
}

TEST(MathEx, DeltaAngleTakesTheShortWay) {
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  // Both ways round are equally long for a half turn; the answer is +180.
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
  // With true the world pose stays, so the local values take up the parent's: under a parent
  // scaled by 2 the local scale has to become 0.5 for the world scale to remain 1.
  kept->transform().SetParent(&parent->transform(), true);
  ExpectNear(kept->transform().position(), {0, 0, 5});
  ExpectNear(kept->transform().lossyScale(), {1, 1, 1});
  ExpectNear(kept->transform().forward(), kForward);

  GameObject* local = engine.CreateGameObject("local");
  local->transform().SetLocalPosition({0, 0, 1});
  // With false the local numbers stay and the world pose changes instead.
  local->transform().SetParent(&parent->transform(), false);
  ExpectNear(local->transform().localPosition(), {0, 0, 1});
  ExpectNear(local->transform().position(), {12, 0, 0});  // forward of the parent is +x, scaled by 2
  ExpectNear(local->transform().forward(), kRight);

  // The way back: (12, 0, 0) less the parent's (10, 0, 0) is (2, 0, 0), turned back it is (0, 0,
  // 2), and divided by the scale it is (0, 0, 1).
  ExpectNear(parent->transform().InverseTransformPoint(local->transform().position()), {0, 0, 1});
  // A direction is turned but not scaled, while a vector is turned and scaled. The parent's
  // position enters neither.
  ExpectNear(parent->transform().TransformDirection(kForward), kRight);
  ExpectNear(parent->transform().TransformVector(kForward), 2.0f * kRight);
}

TEST(Transform, RefusesToParentAnObjectBelowItself) {
  Engine engine;
  GameObject* a = engine.CreateGameObject("a");
  GameObject* b = engine.CreateGameObject("b");
  b->transform().SetParent(&a->transform());
  // Has to exist before the refused call in order to catch its error.
  LogCapture log;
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
  // An object with a parent leaves the scene's root list, and SetParent(nullptr) below puts it
  // back.
  EXPECT_EQ(s->rootObjects(), std::vector<GameObject*>{a});
  b->transform().SetParent(nullptr);
  EXPECT_EQ(s->rootObjects().size(), 2u);
}

}  // namespace
}  // namespace gb
