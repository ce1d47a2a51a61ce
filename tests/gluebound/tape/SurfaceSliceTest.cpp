/*
 * Checks three pieces of tape placement geometry: SurfaceSlice, which casts a ring of rays and
 * turns the hits into an outline and a line; Finder, which places a slice from its own rays; and
 * DrawIntersections, which cuts a mesh with a plane. Each test builds its own engine through
 * TestContext, sets public fields, calls Solve, Place or Collect directly and reads the result, so
 * no frame has to run. A slice takes its settings when Solve is called: a changed field or config
 * shows only after the next Solve.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "gluebound/enemies/TutorialEnemy.h"
#include "gluebound/tape/DrawIntersections.h"
#include "gluebound/tape/SurfaceSlice.h"
#include "gluebound/tape/SurfaceSliceConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

// A ball of radius 2 at the origin and one config shared by the slices made here. A slice keeps a
// pointer to that config, so a later change to it reaches them all, and the world must outlive
// them.
struct SliceWorld {
  gb::test::TestContext ctx;
  SurfaceSliceConfig config;

  SliceWorld() {
    config.HitMask = gb::kAllLayers;
    config.LineSmoothing = 0;
    gb::GameObject* ball = ctx.engine.CreateGameObject("ball");
    ball->AddComponent<gb::SphereCollider>()->SetRadius(2);
  }
  SurfaceSlice* Slice(const glm::vec3& at) {
    gb::GameObject* o = ctx.engine.CreateGameObject("slice");
    o->transform().SetPosition(at);
    auto* slice = o->AddComponent<SurfaceSlice>();
    slice->Config = &config;
    return slice;
  }
};

TEST(SurfaceSliceTest, ARingInsideASphereFindsItsOutlineAndALineSymmetricAboutTheNearestPoint) {
  SliceWorld world;
  SurfaceSlice* slice = world.Slice({0, 0, 0});
  slice->BestHitPoint = {0, -3, 0};  // nearest the ray cast from straight below
  slice->LineLength = 2;
  // Equal shares to the left and right are what the mirror check below rests on; with unequal ones
  // the two ends would lie at different distances from the nearest point.
  slice->LeftPercent = slice->RightPercent = 0.5f;
  slice->Solve();

  ASSERT_TRUE(slice->solved);
  ASSERT_EQ(slice->surfacePoints.size(), 51u);  // 50 rays and the first again
  // The outline lies 0.2 outside the ball: 2 + 0.2 = 2.2 from the centre for each point.
  for (const glm::vec3& p : slice->surfacePoints) EXPECT_NEAR(glm::length(p), 2.2f, 1e-3f);
  ASSERT_TRUE(slice->LineFound());
  const std::size_t n = slice->linePoints.size();
  // Point i is paired with point n - 1 - i. The nearest point is at x = 0, so partners have
  // opposite x and equal y; with an odd count the middle point is its own partner and must have x
  // near 0.
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3& a = slice->linePoints[i];
    const glm::vec3& b = slice->linePoints[n - 1 - i];
    EXPECT_NEAR(a.x, -b.x, 1e-4f) << i;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << i;
  }
  EXPECT_EQ(slice->HitColliders().size(), n);

  // A second solve starts afresh: nothing of the first is left in its lists.
  slice->Solve();
  // Results that were appended instead of replaced would show here as 102 points and colliders.
  // Points and colliders are parallel lists and must stay equally long.
  EXPECT_EQ(slice->surfacePoints.size(), 51u);
  EXPECT_EQ(slice->surfaceColliders.size(), 51u);
  EXPECT_EQ(slice->linePoints.size(), n);
  EXPECT_EQ(slice->lineColliders.size(), n);
}

TEST(SurfaceSliceTest, LinePositionsBeforeAndAfterASolve) {
  SliceWorld world;
  SurfaceSlice* slice = world.Slice({0, 0, 0});
  slice->BestHitPoint = {0, -3, 0};
  {
    // The capture lives only in this block, around the one call made too early. Asking before any
    // solve logs and answers the zero vector; it does not fail.
    gb::LogCapture log;
    EXPECT_EQ(slice->GetLinePosition(0.5f), glm::vec3(0.0f));
    EXPECT_TRUE(log.Contains("Solve first!"));
  }
  slice->LineLength = 2;
  slice->LeftPercent = slice->RightPercent = 0.5f;
  slice->Solve();
  const auto& line = slice->linePoints;
  // Shares outside 0 to 1 are clamped: -1 gives the first point and 7 the last.
  EXPECT_EQ(slice->GetLinePosition(-1), line.front());
  EXPECT_EQ(slice->GetLinePosition(7), line.back());
  const glm::vec3 middle = slice->GetLinePosition(0.5f);
  EXPECT_NEAR(middle.y, -2.2f, 1e-3f);

  // A solve whose line is empty answers the best hit point; rays that find too little keep the
  // last result; no rays solve nothing.
  slice->LineLength = 0;
  slice->Solve();
  EXPECT_TRUE(slice->solved);
  EXPECT_EQ(slice->GetLinePosition(0.3f), slice->BestHitPoint);

  // The ball is now 40 away, so the rays find too little. The length is 2 again, yet the answer is
  // still the best hit point: the empty line of the solve before was kept, and so was its solved
  // flag.
  slice->transform().SetPosition({40, 0, 0});
  slice->LineLength = 2;
  slice->Solve();
  EXPECT_TRUE(slice->solved);
  EXPECT_EQ(slice->GetLinePosition(0.3f), slice->BestHitPoint);

  // A fresh slice is needed, because one that has been solved keeps its flag through a failed
  // solve.
  SurfaceSlice* empty = world.Slice({0, 0, 0});
  world.config.Rays = 0;
  empty->Solve();
  EXPECT_FALSE(empty->solved);
  EXPECT_TRUE(empty->surfacePoints.empty());
}

TEST(FinderTest, PlacesItsSliceOnWhatItsRaysHitSharedAtTheNearestRay) {
  gb::test::TestContext ctx;
  auto box = [&](glm::vec3 at, glm::vec3 size) {
    gb::GameObject* o = ctx.engine.CreateGameObject("box");
    o->transform().SetPosition(at);
    o->AddComponent<gb::BoxCollider>()->SetSize(size);
  };
  box({-2, 1, 2.5f}, {0.5f, 2, 1});  // in front of ray 3 (x = -2), the nearest
  box({2, 1, 6.5f}, {6, 2, 1});      // far, in front of rays 7 to 9
  gb::GameObject* sliceObject = ctx.engine.CreateGameObject("slice");
  auto* slice = sliceObject->AddComponent<SurfaceSlice>();
  gb::GameObject* finderObject = ctx.engine.CreateGameObject("finder");
  finderObject->transform().SetPosition({0, 1, 0});
  auto* finder = finderObject->AddComponent<Finder>();
  finder->rayCount = 10;
  finder->length = 10;
  finder->SurfaceSlice = slice;

  ASSERT_TRUE(finder->Place());
  // Shares are fractions of the ray count (whole-number division would make them 0 and 1).
  EXPECT_FLOAT_EQ(slice->LeftPercent, 0.3f);
  // Ray 3 of 10 is nearest: 3 / 10 = 0.3 goes to the left and the remaining 0.7 to the right. The
  // hit is on the near face of the small box, at z = 2.5 - 0.5 = 2.
  EXPECT_FLOAT_EQ(slice->RightPercent, 0.7f);
  EXPECT_NEAR(glm::distance(slice->BestHitPoint, glm::vec3(-2, 1, 2)), 0, 1e-4f);
  // At the middle of the box round both boxes, at the nearest hit's height, tipped back.
  EXPECT_NEAR(glm::distance(slice->transform().position(), glm::vec3(1.375f, 1, 4.5f)), 0, 1e-3f);
  EXPECT_NEAR(glm::dot(slice->transform().forward(), glm::vec3(0, 1, 0)), 1, 1e-4f);

  // Both boxes end at z = 7, so from z = 20 the rays meet nothing and Place reports false.
  finderObject->transform().SetPosition({0, 1, 20});  // looking past both boxes
  EXPECT_FALSE(finder->Place());
}

TEST(DrawIntersectionsTest, APlaneThroughACubeCutsItsSidesAndNothingElse) {
  struct Case {
    const char* name;
    glm::quat cubeRotation;
    float planeHeight;
  };
  const Case cases[] = {
      {"through the centre", {1, 0, 0, 0}, 0.0f},
      {"a tilted cube, above the centre", glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)), 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gb::test::TestContext ctx;
    gb::GameObject* cube = ctx.engine.CreateGameObject("cube");
    cube->transform().SetPositionAndRotation({3, 1, 2}, c.cubeRotation);
    ASSERT_TRUE(cube->AddComponent<gb::MeshFilter>()->SetShape("Cube"));
    gb::GameObject* cutter = ctx.engine.CreateGameObject("cutter");
    cutter->transform().SetPosition({3, 1 + c.planeHeight, 2});
    auto* cut = cutter->AddComponent<DrawIntersections>();
    // The target has to be set before Collect, which reads its mesh and leaves the cut as pairs of
    // end points in the target's own space.
    cut->SetTarget(*cube);
    cut->Collect();

    // The four sides cross the plane, two triangles each: 8 segments.
    ASSERT_EQ(cut->_pointsAlongPlane.size(), 16u);
    // The points are local to the cube, so they are taken to world space before their height is
    // compared. The tilted case still cuts only the sides: the lowest edge of the cube's top is
    // 0.433 - 0.25 = 0.183 above the centre, higher than the plane at 0.1.
    for (const glm::vec3& local : cut->_pointsAlongPlane) {
      EXPECT_NEAR(cube->transform().TransformPoint(local).y, 1 + c.planeHeight, 1e-4f);
      // Only the untilted cube cut through its centre has such a simple outline: a square at local
      // y = 0 whose points have x or z at 0.5 from the middle.
      if (c.planeHeight == 0) {
        EXPECT_NEAR(local.y, 0, 1e-5f);
        EXPECT_NEAR(std::max(std::abs(local.x), std::abs(local.z)), 0.5f, 1e-5f);
      }
    }
  }
}

}  // namespace
}  // namespace gluebound
