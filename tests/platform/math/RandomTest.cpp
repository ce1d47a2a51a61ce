/*
 * Checks the seeded random generator and the Perlin noise. Random is tested for exact output, for
 * repeating from a seed, for the ends of its ranges and for its spread; the seeds are fixed, so
 * the statistical checks give the same verdict on each run. A draw advances the generator, which
 * makes the order of calls part of what is tested. The noise is a plain function of two
 * coordinates and needs no seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/PerlinNoise.h"
#include "platform/math/Random.h"

namespace gb {
namespace {

TEST(RandomTest, SeedFortyTwoGivesThePublishedPcg32Outputs) {
  // Pins the generator and its seeding: a change here changes every seeded run.
  Random random(42);
  const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                               0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t value : expected) EXPECT_EQ(random.Next(), value);
}

TEST(RandomTest, ReseedingRepeatsTheSequenceAndAnotherSeedDoesNot) {
  Random random(7);
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) first.push_back(random.Range(-3.0f, 3.0f));
  // Assigning a newly seeded object replaces the whole state. The floats may then be compared
  // exactly, since the same steps run on the same bits.
  random = Random(7);
  for (float value : first) EXPECT_EQ(random.Range(-3.0f, 3.0f), value);

  random = Random(8);
  int same = 0;
  for (float value : first) same += random.Range(-3.0f, 3.0f) == value ? 1 : 0;
  // Leaves room for a few chance matches among the 50 draws; two unrelated sequences should have
  // almost none.
  EXPECT_LT(same, 5);
}

TEST(RandomTest, IntRangeExcludesItsMaxAndReachesEveryOtherValue) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 1}, {0, 3}, {-5, 5}, {10, 17}};
  Random random(1);
  for (const Case& c : cases) {
    std::vector<int> hits(static_cast<std::size_t>(c.max - c.min), 0);
    // The widest case has ten values, so each is expected about 200 times and a missing one points
    // to a fault in the range, not to bad luck.
    for (int i = 0; i < 2000; ++i) {
      const int value = random.Range(c.min, c.max);
      // These two must be ASSERTs: a value outside the range would index outside `hits` below.
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      ++hits[static_cast<std::size_t>(value - c.min)];
    }
    for (int count : hits) EXPECT_GT(count, 0) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, IntRangeHandlesEmptyAndFullWidthSpans) {
  Random random(2);
  // An empty or reversed integer range returns its first argument: 4 for (4, 4) and 9 for (9, 3).
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(9, 3), 9);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 200; ++i) {
    // The span here is 2^32 - 1, which does not fit in an int, so a signed max - min would
    // overflow.
    const int value = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(value, INT32_MAX);
    sawNegative |= value < 0;
    sawPositive |= value > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, FloatRangeStaysWithinBothEndsInEitherOrder) {
  Random random(3);
  for (int i = 0; i < 10000; ++i) {
    const float a = random.Range(-0.1f, 0.3f);
    ASSERT_GE(a, -0.1f);
    ASSERT_LE(a, 0.3f);
    // Unlike the integer version, the float version accepts its ends in either order, and both
    // ends may be returned.
    const float b = random.Range(5.0f, 2.0f);
    ASSERT_GE(b, 2.0f);
    ASSERT_LE(b, 5.0f);
  }
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, ValueIsRoughlyUniformOverTenBins) {
  Random random(4);
  constexpr int kDraws = 100000;
  // A count has a standard deviation of sqrt(100000 * 0.1 * 0.9), about 95, which the tolerance
  // below rests on.
  int bins[10] = {};
  for (int i = 0; i < kDraws; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // Value() may return exactly 1, which would give index 10; the min puts it in the last bin.
    ++bins[std::min(9, static_cast<int>(v * 10))];
  }
  // Expected 10,000 each; 5 standard deviations is about +-475.
  for (int count : bins) EXPECT_NEAR(count, kDraws / 10, 500);
}

TEST(RandomTest, SpherePointsLieInsideAndOnTheUnitSphereAndFillIt) {
  Random random(5);
  glm::vec3 insideSum{0}, onSum{0};
  int innerHalf = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const glm::vec3 inside = random.InsideUnitSphere();
    const float insideLength = std::sqrt(inside.x * inside.x + inside.y * inside.y + inside.z * inside.z);
    ASSERT_LE(insideLength, 1.0f);
    // Catches points crowded at the centre: drawing the radius itself uniformly would put half of
    // them in here instead of one eighth.
    innerHalf += insideLength <= 0.5f ? 1 : 0;
    insideSum += inside;

    const glm::vec3 on = random.OnUnitSphere();
    ASSERT_NEAR(std::sqrt(on.x * on.x + on.y * on.y + on.z * on.z), 1.0f, 1e-6f);
    onSum += on;
  }
  // A uniform ball has 1/8 of its volume within half the radius; both means sit at the centre.
  EXPECT_NEAR(static_cast<float>(innerHalf) / kDraws, 0.125f, 0.01f);
  // On the sphere one coordinate has variance 1/3, so its mean over 20,000 draws strays by about
  // 0.004; the tolerance is almost five times that.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(insideSum[axis] / kDraws, 0.0f, 0.02f);
    EXPECT_NEAR(onSum[axis] / kDraws, 0.0f, 0.02f);
  }
}

TEST(PerlinNoiseTest, StaysInRangeVariesAndIsHalfOnTheLattice) {
  float lowest = 1, highest = 0;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      // The odd steps land at varied places inside the cells. x runs from -17 to about 17.4 and y
      // from -21 to about 22.6, so negative coordinates are covered too.
      const float value = PerlinNoise::Sample(i * 0.173f - 17.0f, j * 0.219f - 21.0f);
      ASSERT_GE(value, 0.0f);
      ASSERT_LE(value, 1.0f);
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
  }
  EXPECT_LT(lowest, 0.25f);
  EXPECT_GT(highest, 0.75f);
  // Gradient noise is zero at whole coordinates, which is the middle, 0.5, once mapped to 0..1.
  for (float lattice : {-3.0f, 0.0f, 4.0f, 255.0f}) EXPECT_FLOAT_EQ(PerlinNoise::Sample(lattice, 7.0f), 0.5f);
  // The pattern repeats every 256 units on both axes. Quarters are exact in a float even after the
  // shift, so exact equality holds.
  EXPECT_EQ(PerlinNoise::Sample(3.25f, 1.75f), PerlinNoise::Sample(3.25f + 256.0f, 1.75f - 512.0f));
  // NaN has no lattice cell; it gives the middle value and does not spread.
  EXPECT_EQ(PerlinNoise::Sample(NAN, 1.0f), 0.5f);
}

TEST(PerlinNoiseTest, IsContinuousAcrossCellBorders) {
  // The gradient is bounded, so a small step can only make a small change, also where a step
  // crosses from one lattice cell into the next.
  constexpr float kStep = 1e-3f;
  for (int i = 0; i < 4000; ++i) {
    const float x = -2.0f + i * kStep;
    const float y = 3.0f + i * kStep * 0.37f;
    // Allows a slope of at most 4. The walk takes x from -2 to 2, over the borders at -1, 0 and 1;
    // the next line swaps the coordinates to test the other axis.
    EXPECT_LT(std::fabs(PerlinNoise::Sample(x + kStep, y) - PerlinNoise::Sample(x, y)), 4 * kStep) << x;
    EXPECT_LT(std::fabs(PerlinNoise::Sample(y, x + kStep) - PerlinNoise::Sample(y, x)), 4 * kStep) << x;
  }
}

}  // namespace
}  // namespace gb
