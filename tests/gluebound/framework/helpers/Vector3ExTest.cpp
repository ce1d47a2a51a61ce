/*
 * Checks splitting a vector by axis and interpolating between two vectors, component by component
 * where rounding matters. The functions are pure calls on values, so there is nothing to set up.
 */
#include <gtest/gtest.h>

#include "gluebound/framework/helpers/Vector3Ex.h"

namespace gluebound {
namespace {

TEST(Vector3ExTest, MaskAndInvMaskSplitAVectorIntoComplementaryParts) {
  const glm::vec3 v{2, -3, 4};
  // A 1 keeps the axis in Mask and a 0 keeps it in InvMask, so the two parts add up to the vector.
  const glm::vec3 horizontal{1, 0, 1};
  EXPECT_EQ(Vector3Ex::Mask(v, horizontal), glm::vec3(2, 0, 4));
  EXPECT_EQ(Vector3Ex::InvMask(v, horizontal), glm::vec3(0, -3, 0));
  EXPECT_EQ(Vector3Ex::Mask(v, horizontal) + Vector3Ex::InvMask(v, horizontal), v);
}

TEST(Vector3ExTest, InterpolationsClampTAndEaseAtTheEnds) {
  const glm::vec3 a{0.1f, 0, -2}, b{0.7f, 10, 2};
  struct Case {
    float t;
    glm::vec3 lerp, smooth;
  };
  // At t 0.25 the smooth x is 0.1 + 0.15625 * 0.6 = 0.19375. At 0.5 the easing also gives 0.5, so
  // both columns agree.
  const Case cases[] = {
      {-1, a, a},
      {0, a, a},
      {0.25f, {0.25f, 2.5f, -1}, {0.19375f, 1.5625f, -1.375f}},  // smoothstep(0.25) = 0.15625
      {0.5f, {0.4f, 5, 0}, {0.4f, 5, 0}},
      {1, b, b},
      {3, b, b},
  };
  for (const Case& c : cases) {
    const glm::vec3 lerp = Vector3Ex::Lerp(a, b, c.t);
    const glm::vec3 smooth = Vector3Ex::SmoothStep(a, b, c.t);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(lerp[i], c.lerp[i]) << "t " << c.t;
      EXPECT_FLOAT_EQ(smooth[i], c.smooth[i]) << "t " << c.t;
    }
  }
}

}  // namespace
}  // namespace gluebound
