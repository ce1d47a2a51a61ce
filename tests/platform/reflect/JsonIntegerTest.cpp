/*
 * Checks that a JSON number becomes an integer only if it is whole and fits the target type,
 * however it is written. The conversion functions answer nullopt otherwise, while FieldCodec
 * applies the same rule by throwing and leaving the field as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/JsonInteger.h"

namespace gb {
namespace {

using nlohmann::json;

TEST(JsonInteger, AWholeNumberInRangeIsAnIntegerWhateverItsSpelling) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // The bounds come both as integers and as decimals because the parser stores these as different
  // number types. 18446744073709551615 is the largest unsigned 64-bit value; cut to 32 bits it
  // would turn into -1.
  const Case cases[] = {
      {"20", 20},
      {"20.0", 20},
      {"2e1", 20},
      {"-7", -7},
      {"-0.0", 0},
      {"2147483647", 2147483647},
      {"2147483647.0", 2147483647},
      {"-2147483648", INT32_MIN},
      {"-2147483648.0", INT32_MIN},
      {"2147483648", std::nullopt},
      {"2147483648.0", std::nullopt},
      {"-2147483649", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"1e300", std::nullopt},
      {"1.5", std::nullopt},
      {"\"3\"", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"[1]", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Int32FromJson(json::parse(c.text)), c.value) << c.text;

  // The bounds of the widest and of unsigned types are exact too.
  EXPECT_EQ(IntegerFromJson<std::int64_t>(json::parse("9223372036854775807")), INT64_MAX);
  // INT64_MAX has no exact double and rounds up to 2^63, so a plain "not greater than the maximum"
  // comparison would let this value through. The lower bound, -2^63, is exact and accepted.
  EXPECT_EQ(IntegerFromJson<std::int64_t>(json::parse("9223372036854775808.0")), std::nullopt);
  EXPECT_EQ(IntegerFromJson<std::int64_t>(json::parse("-9223372036854775808.0")), INT64_MIN);
  EXPECT_EQ(IntegerFromJson<std::uint8_t>(json::parse("255")), 255);
  EXPECT_EQ(IntegerFromJson<std::uint8_t>(json::parse("256")), std::nullopt);
  EXPECT_EQ(IntegerFromJson<std::uint8_t>(json::parse("-1")), std::nullopt);
}

TEST(JsonInteger, IntegerFieldsReadByTheSameRule) {
  FieldReadContext context;
  int field = 0;
  FieldCodec<int>::Read(json::parse("12.0"), field, context);
  EXPECT_EQ(field, 12);
  EXPECT_THROW(FieldCodec<int>::Read(json::parse("12.5"), field, context), FieldError);
  // 4294967296 is 2^32, which would become 0 if merely truncated.
  EXPECT_THROW(FieldCodec<int>::Read(json::parse("4294967296"), field, context), FieldError);
  EXPECT_EQ(field, 12);
}

}  // namespace
}  // namespace gb
