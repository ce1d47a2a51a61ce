/*
 * Checks scalar arithmetic against results worked out by hand: remapping between ranges, rounding
 * to a step, range tests and approximate equality. The larger groups sit in tables run by one loop
 * that prints the inputs on failure, so a new edge case needs only a new row. The calls need no
 * engine or context and share no state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gluebound/framework/helpers/FloatEx.h"

namespace gluebound {
namespace {

TEST(FloatExTest, RemapMapsLinearlyAndClampsOnRequest) {
  struct Case {
    float value, from1, to1, from2, to2;
    bool clamp;
    float expected;
  };
  // For the reversed target, 2 lies 0.2 of the way from 0 to 10, so the result is 100 + 0.2 * (0 -
  // 100) = 80.
  const Case cases[] = {
      {5, 0, 10, 0, 100, false, 50},  {15, 0, 10, 0, 100, false, 150},  // extrapolates without clamp
      {15, 0, 10, 0, 100, true, 100}, {-5, 0, 10, 0, 100, true, 0},
      {2, 0, 10, 100, 0, true, 80},   // reversed target
      {20, 0, 10, 100, 0, true, 0},   // clamped to a reversed target's lower end
      {3, 10, 0, 0, 1, false, 0.7f},  // reversed source
      {7, 4, 4, 2, 9, false, 2},      // zero-width source gives the first target end
      {7, 4, 4, 2, 9, true, 2},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FloatEx::Remap(c.value, c.from1, c.to1, c.from2, c.to2, c.clamp), c.expected)
        << c.value << " from " << c.from1 << ".." << c.to1 << " to " << c.from2 << ".." << c.to2;
  }
}

TEST(FloatExTest, Remap01ClampsAndSurvivesAZeroWidthSource) {
  EXPECT_FLOAT_EQ(FloatEx::Remap01(15, 10, 20), 0.5f);
  // Before the clamp this is (25 - 10) / 10 = 1.5, and the next one is -0.5.
  EXPECT_FLOAT_EQ(FloatEx::Remap01(25, 10, 20), 1.0f);
  EXPECT_FLOAT_EQ(FloatEx::Remap01(5, 10, 20), 0.0f);
  EXPECT_FLOAT_EQ(FloatEx::Remap01(5, 3, 3), 0.0f);
}

TEST(FloatExTest, RoundToSendsHalvesToTheEvenMultiple) {
  struct Case {
    float value, step, expected;
  };
  // 0.25 is 2.5 steps of 0.1 and goes to 2 steps, while 0.35 is 3.5 steps and goes to 4. A zero
  // step returns the value unchanged.
  const Case cases[] = {
      {0.25f, 0.1f, 0.2f}, {0.35f, 0.1f, 0.4f}, {0.32f, 0.1f, 0.3f}, {2.5f, 1, 2},
      {3.5f, 1, 4},        {-2.5f, 1, -2},      {-3.5f, 1, -4},      {7.4f, 0.5f, 7.5f},
      {12, 5, 10},         {13, 5, 15},         {1.234f, 0, 1.234f}, {-0.6f, 1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FloatEx::RoundTo(c.value, c.step), c.expected, 1e-6f) << c.value << " by " << c.step;
  }
}

TEST(FloatExTest, InRangeIncludesBothEnds) {
  EXPECT_TRUE(FloatEx::InRange(1, 1, 2));
  EXPECT_TRUE(FloatEx::InRange(2, 1, 2));
  EXPECT_FALSE(FloatEx::InRange(2.001f, 1, 2));
  EXPECT_FALSE(FloatEx::InRange(0.999f, 1, 2));
}

TEST(FloatExTest, ApproxToleranceGrowsWithTheMagnitudes) {
  struct Case {
    float x, y, eps;
    bool expected;
  };
  // Infinity minus infinity is NaN, which passes no less-than test, so the last row needs equal
  // values to be accepted apart from their difference.
  const Case cases[] = {
      {1, 1, 0, true},
      {0, 0.0009f, 1e-4f, true},  // within (0 + 0.0009 + 10) * 1e-4
      {0, 0.0011f, 1e-4f, false},
      {1000, 1000.15f, 1e-4f, true},  // within (2000.15 + 10) * 1e-4, about 0.2
      {1000, 1000.3f, 1e-4f, false},
      {INFINITY, INFINITY, 1e-4f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatEx::Approx(c.x, c.y, c.eps), c.expected) << c.x << " ~ " << c.y;
}

}  // namespace
}  // namespace gluebound
