/*
 * Draws from and clamps to a float range and an int range, with the generator seeded through the
 * test context before the draws. Clamping is checked both as a returned value and as a change
 * through a pointer.
 */
#include <gtest/gtest.h>

#include "gluebound/framework/helpers/IntRange.h"
#include "gluebound/framework/helpers/Range.h"
#include "platform/math/Random.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

TEST(RangeTest, RandomCoversBothEndsInclusiveForFloatsAndExcludesMaxForInts) {
  gb::test::TestContext ctx;
  ctx.platform.random() = gb::Random(21);
  const Range delay{1, 2};
  for (int i = 0; i < 2000; ++i) ASSERT_TRUE(delay.IsInRange(delay.Random()));

  const IntRange index{3, 6};
  bool seen[6] = {};
  for (int i = 0; i < 500; ++i) {
    const int value = index.Random();
    ASSERT_GE(value, 3);
    ASSERT_LT(value, 6);
    seen[value] = true;
  }
  EXPECT_TRUE(seen[3] && seen[4] && seen[5]);
  // With equal ends there is no int below max to draw, and the result is the lower end.
  EXPECT_EQ((IntRange{4, 4}.Random()), 4);
}

TEST(RangeTest, ClampValueReturnsOrChangesInPlace) {
  struct Case {
    float value, expected;
  };
  const Case cases[] = {{-1, 1}, {1, 1}, {1.5f, 1.5f}, {2, 2}, {9, 2}};
  // A range given in reverse must act like the ordered one: 9 clamps to 2 in both.
  for (const Range range : {Range{1, 2}, Range{2, 1}}) {
    for (const Case& c : cases) {
      EXPECT_EQ(range.ClampValue(c.value), c.expected);
      float variable = c.value;
      range.ClampValue(&variable);
      EXPECT_EQ(variable, c.expected);
      // A value counts as in range exactly when clamping leaves it alone.
      EXPECT_EQ(range.IsInRange(c.value), c.value == c.expected);
    }
  }

  const IntRange ints{-2, 3};
  EXPECT_EQ(ints.ClampValue(-5), -2);
  EXPECT_EQ(ints.ClampValue(7), 3);
  int variable = 1;
  ints.ClampValue(&variable);
  EXPECT_EQ(variable, 1);
  // The test includes max, although Random leaves it out for ints.
  EXPECT_TRUE(ints.IsInRange(3));
  EXPECT_FALSE(ints.IsInRange(4));
}

}  // namespace
}  // namespace gluebound
