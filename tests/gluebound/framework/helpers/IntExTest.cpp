/*
 * Checks number formatting, remapping and saturating arithmetic on integers, with rows chosen
 * around the points where the rule changes or an int would overflow. The functions are called
 * directly, without an engine, and each loop prints its inputs when a row fails.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "gluebound/framework/helpers/IntEx.h"

namespace gluebound {
namespace {

// K starts at 10,000 and M at 10,000,000, while negative numbers are written out in full. INT_MIN
// has a row because its negation does not fit an int.
TEST(IntExTest, KiloFormatTruncatesToWholeThousandsAndMillions) {
  struct Case {
    int n;
    const char* text;
  };
  // The middle bands never show a decimal: they format an integer quotient (15,500 -> "15K").
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {9999, "9,999"},
      {10000, "10K"},
      {15500, "15K"},
      {99999, "99K"},
      {100000, "100K"},
      {123456, "123K"},
      {9999999, "9,999K"},
      {10000000, "10M"},
      {12345678, "12M"},
      {99999999, "99M"},
      {123456789, "123M"},
      {INT_MAX, "2,147M"},
      {-1234, "-1,234"},
      {-12345678, "-12,345,678"},
      {INT_MIN, "-2,147,483,648"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntEx::KiloFormat(c.n), c.text) << c.n;
}

TEST(IntExTest, ToOrdinalPicksTheEnglishSuffix) {
  struct Case {
    int n;
    const char* text;
  };
  // 11 to 13 and 111 to 113 take "th" despite their last digit, so the last two digits decide
  // first. Zero and negative numbers get no suffix.
  const Case cases[] = {
      {1, "1st"},     {2, "2nd"},     {3, "3rd"},       {4, "4th"},   {11, "11th"},   {12, "12th"},
      {13, "13th"},   {21, "21st"},   {22, "22nd"},     {23, "23rd"}, {101, "101st"}, {111, "111th"},
      {112, "112th"}, {113, "113th"}, {1000, "1000th"}, {0, "0"},     {-1, "-1"},     {-11, "-11"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntEx::ToOrdinal(c.n), c.text) << c.n;
}

TEST(IntExTest, RemapTreatsTheIntegerAsAFloat) {
  EXPECT_FLOAT_EQ(IntEx::Remap(5, 0, 10, 100, 200), 150.0f);
  EXPECT_FLOAT_EQ(IntEx::Remap(20, 0, 10, 100, 200, true), 200.0f);
  // (3 - 2) / (6 - 2) is 0.25, where an integer division would give 0.
  EXPECT_FLOAT_EQ(IntEx::Remap01(3, 2, 6), 0.25f);
}

TEST(IntExTest, SaturatingSumsAndProductsStopAtTheIntLimits) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    int a, b, sum, product;
  };
  // 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits. kMin * -1 is one more than kMax, so
  // it stops at kMax.
  const Case cases[] = {
      {2, 3, 5, 6},
      {-4, 3, -1, -12},
      {kMax, 1, kMax, kMax},
      {kMax, kMax, kMax, kMax},
      {kMin, -1, kMin, kMax},
      {kMin, kMin, kMin, kMax},
      {kMax, kMin, -1, kMin},
      {65536, 65536, 131072, kMax},
      {-65536, 65536, 0, kMin},
      {0, kMin, kMin, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntEx::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(IntEx::SaturatingMultiply(c.a, c.b), c.product) << c.a << " x " << c.b;
  }
}

}  // namespace
}  // namespace gluebound
