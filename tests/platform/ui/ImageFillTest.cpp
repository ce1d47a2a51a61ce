/*
 * Checks the polygon that FilledPolygon cuts from a rectangle for a partly filled image. The first
 * test compares its area with the requested share, including amounts outside 0 to 1 and NaN. The
 * second pins down the vertex order and where each fill method starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/ui/ImageFill.h"

namespace gb {
namespace {

TEST(ImageFill, CoveredAreaFollowsTheFillAmount) {
  const ScreenRect rect{{100, 50}, {500, 150}};  // 400 x 100: radial angles are not square ones
  const float area = 400.0f * 100.0f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    FillMethod method;
    float amount;
    float share;
  } cases[] = {
      {FillMethod::Horizontal, 0.0f, 0.0f},   {FillMethod::Horizontal, 0.3f, 0.3f},
      {FillMethod::Horizontal, 1.0f, 1.0f},   {FillMethod::Horizontal, 7.0f, 1.0f},
      {FillMethod::Horizontal, -1.0f, 0.0f},  {FillMethod::Horizontal, nan, 0.0f},
      {FillMethod::Radial360, 0.125f, 0.125f}, {FillMethod::Radial360, 0.25f, 0.25f},
      {FillMethod::Radial360, 0.5f, 0.5f},    {FillMethod::Radial360, 0.75f, 0.75f},
      {FillMethod::Radial360, 1.0f, 1.0f},    {FillMethod::Radial360, nan, 0.0f},
  };
  // Radial angles are measured as if the rectangle were square. An eighth therefore reaches the
  // corner exactly: the triangle of centre, top middle and top right has area 200 * 50 / 2 = 5000,
  // which is 0.125 of 40000. A true 45 degree ray would cover only 1250.
  for (const Case& c : cases) {
    std::vector<glm::vec2> polygon = FilledPolygon(rect, c.method, c.amount);
    // An empty polygon is a valid answer for nothing filled and counts as a share of zero.
    float share = polygon.empty() ? 0.0f : PolygonArea(polygon) / area;
    EXPECT_NEAR(share, c.share, 1e-4f) << static_cast<int>(c.method) << " at " << c.amount;
    for (const glm::vec2& p : polygon) EXPECT_TRUE(rect.Contains(p));
  }
}

TEST(ImageFill, HorizontalFillGrowsFromItsChosenEdgeAndRadialStartsAtTheTop) {
  const ScreenRect rect{{0, 0}, {200, 100}};
  auto fromLeft = FilledPolygon(rect, FillMethod::Horizontal, 0.25f);
  EXPECT_FLOAT_EQ(fromLeft[0].x, 0);
  EXPECT_FLOAT_EQ(fromLeft[1].x, 50);
  // The last argument anchors the fill at the right edge: the same 50 units now run from 150 to
  // 200, and the first vertex is still the left one.
  auto fromRight = FilledPolygon(rect, FillMethod::Horizontal, 0.25f, true);
  EXPECT_FLOAT_EQ(fromRight[0].x, 150);
  EXPECT_FLOAT_EQ(fromRight[1].x, 200);

  // A quarter clockwise from the top covers the top-right quadrant's wedge: centre, top, corner, right.
  auto quarter = FilledPolygon(rect, FillMethod::Radial360, 0.25f);
  // The size is asserted, not just expected, because the lines below index up to the fourth
  // vertex.
  ASSERT_EQ(quarter.size(), 4u);
  EXPECT_NEAR(glm::distance(quarter[1], glm::vec2(100, 100)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(quarter[2], glm::vec2(200, 100)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(quarter[3], glm::vec2(200, 50)), 0, 1e-3f);
}

}  // namespace
}  // namespace gb
