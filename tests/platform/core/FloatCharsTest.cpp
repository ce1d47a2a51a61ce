/*
 * Checks the conversion between floating-point values and text from two sides. Where the standard
 * library offers to_chars for these types, the portable writer and reader are held against it, on
 * sampled values and on a list of awkward texts. In every build, what gb::ToChars writes must come
 * back unchanged through gb::FromChars. The random values come from generators with constant
 * seeds.
 */
#include "platform/core/FloatChars.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Random.h"

namespace {

// The portable writer must give the library's bytes: saves written by either build are the same
// file. Natively std::to_chars is the reference.
#if defined(__cpp_lib_to_chars)
template <typename F>
void ExpectSameText(F value) {
  for (bool scientific : {false, true}) {
    char expected[64], actual[64];
    auto want = scientific ? std::to_chars(expected, expected + 64, value, std::chars_format::scientific)
                           : std::to_chars(expected, expected + 64, value);
    auto got = gb::portable::ToChars(actual, actual + 64, value, scientific);
    // Comparing text instead of values tells -0 from 0 and lets NaN be compared at all. A failure
    // leaves only this helper, so the caller's loop goes on with the next value.
    ASSERT_EQ(std::string(expected, want.ptr), std::string(actual, got.ptr))
        << (scientific ? "scientific " : "shortest ") << std::hexfloat << value;
  }
}

// Mixes hand-picked values, powers of two and random ones. The powers run from the smallest normal
// value to the largest finite power, which for a float is 2^-126 to 2^127.
template <typename F>
std::vector<F> Samples(std::uint32_t seed) {
  using Bits = std::conditional_t<std::is_same_v<F, float>, std::uint32_t, std::uint64_t>;
  std::vector<F> values = {F(0),      -F(0),    F(1),      F(0.1),    F(1) / 3,  F(100),     F(1e7),
                           F(1e15),   F(1e16),  F(1e22),   F(123456), F(1e-5),   F(0.001),   F(0.0001),
                           F(5e-324), F(1e300), F(-2.5),   std::numeric_limits<F>::max(),
                           std::numeric_limits<F>::min(),   std::numeric_limits<F>::denorm_min(),
                           std::numeric_limits<F>::infinity(), -std::numeric_limits<F>::infinity(),
                           std::numeric_limits<F>::quiet_NaN()};
  // Powers of two, where the gap below is half the gap above: the nearest decimal of a length
  // may miss while its neighbour reads back.
  for (int e = std::numeric_limits<F>::min_exponent - 1; e < std::numeric_limits<F>::max_exponent; ++e)
    values.push_back(std::ldexp(F(1), e));
  gb::Random random(seed);
  for (int i = 0; i < 8000; ++i) {
    Bits bits = 0;
    // Fills the pattern 16 bits a round: two rounds for a float, four for a double. Random bits
    // reach very large and very small exponents, which a plain numeric range would hardly touch.
    for (std::size_t b = 0; b < sizeof(Bits); b += 2)
      bits = (bits << 16) | static_cast<Bits>(random.Range(0, 65536));
    F value = std::bit_cast<F>(bits);
    // Some patterns spell infinity or NaN; those are dropped here, as the fixed list already has
    // them.
    if (std::isfinite(value)) values.push_back(value);
    values.push_back(static_cast<F>(random.Range(-1000.0f, 1000.0f)));  // the game's own sizes of values
  }
  return values;
}

TEST(FloatChars, PortableWriterGivesTheLibrarysBytes) {
  for (double v : Samples<double>(7)) ExpectSameText(v);
  for (float v : Samples<float>(8)) ExpectSameText(v);
}

TEST(FloatChars, PortableReaderAgreesWithTheLibrary) {
  const std::vector<std::string> texts = {
      "0",    "-0",   "1.5",  ".5",    "5.",     "1e10",  "1E-3",   "1e",     "1e+",      "1.5e+07x", "-2.25",
      "inf",  "-INF", "infinity", "nan", "nan(abc)", "nanx", "+1",   " 1",     "",         "-",        ".",
      "e5",   "1e400", "-1e400", "0x1p3", "3.4028235e38", "1e-50", "123456789012345678901234567890"};
  for (const std::string& text : texts) {
    const char* first = text.data();
    const char* last = first + text.size();
    // Both results start from the same number, and the values are compared only after a successful
    // read. For "1e400" the error code and the end position decide alone.
    double wantD = 42, gotD = 42;
    auto want = std::from_chars(first, last, wantD);
    auto got = gb::portable::FromChars(first, last, gotD);
    EXPECT_EQ(want.ec, got.ec) << text;
    // The end position shows how much text was taken: "1.5e+07x" has to stop before the x in both
    // readers.
    EXPECT_EQ(want.ptr - first, got.ptr - first) << text;
    // NaN is unequal even to itself, so for "nan" only the code and the position can be compared.
    if (want.ec == std::errc() && !std::isnan(wantD)) {
      EXPECT_EQ(wantD, gotD) << text;
    }
    float wantF = 42, gotF = 42;
    auto wantf = std::from_chars(first, last, wantF);
    auto gotf = gb::portable::FromChars(first, last, gotF);
    EXPECT_EQ(wantf.ec, gotf.ec) << text;
    EXPECT_EQ(wantf.ptr - first, gotf.ptr - first) << text;
    if (wantf.ec == std::errc() && !std::isnan(wantF)) {
      EXPECT_EQ(wantF, gotF) << text;
    }
  }
}
#endif

// Everywhere (the web build too): what is written reads back as the same value, and a short
// buffer is refused.
TEST(FloatChars, TextReadsBackAsTheValue) {
  gb::Random random(3);
  for (int i = 0; i < 2000; ++i) {
    // Adding a double to the random factor gives d digits that a float cannot hold, so the double
    // path is tested with more than widened floats.
    const double d = std::ldexp(random.Range(-1.0f, 1.0f) + 1e-9 * i, static_cast<int>(random.Range(-60, 60)));
    const float f = static_cast<float>(d);
    char text[64];
    auto end = gb::ToChars(text, text + 64, d);
    double dBack = 0;
    // The writer's end pointer bounds the read, because nothing here puts a terminating zero after
    // the text.
    gb::FromChars(text, end.ptr, dBack);
    EXPECT_EQ(dBack, d) << std::string(text, end.ptr);
    end = gb::ToChars(text, text + 64, f, std::chars_format::scientific);
    float fBack = 0;
    gb::FromChars(text, end.ptr, fBack);
    EXPECT_EQ(fBack, f) << std::string(text, end.ptr);
  }
  char small[3];
  // The shortest text, "0.125", takes five characters and only three fit.
  EXPECT_EQ(gb::ToChars(small, small + 3, 0.125).ec, std::errc::value_too_large);
}

}  // namespace
