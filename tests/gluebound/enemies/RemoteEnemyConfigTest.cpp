/*
 * Checks how the remote enemy rules are read from JSON text, matched to a level and written back.
 * A read ends in one of three ways: a config with no error, an error with no config, or neither of
 * them when the text holds no tuning. Texts that should be taken go through Accepted, while the
 * refusals and the empty texts look at the raw result. Tapes are clamped during reading, whereas
 * the speed is checked as the product that Speed returns for a matched rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "gluebound/enemies/RemoteEnemyConfig.h"

namespace gluebound {
namespace {

constexpr const char* kTwoRuleConfig =
    R"({"data": [{"levels": [3], "tapes": 2, "speedMul": 1.5}, {"levels": [-1], "tapes": 4, "speedMul": 1}],
        "speedAbs": 4})";

// A refused text fails the test but does not stop it: the caller goes on with an empty config, so
// anything that indexes its rules has to check for them first.
RemoteEnemyConfig Accepted(const std::string& text) {
  EnemyConfigReader::Result read = EnemyConfigReader::Read(text);
  EXPECT_TRUE(read.error.empty()) << read.error;
  return read.config.value_or(RemoteEnemyConfig{});
}

TEST(EnemyConfigReaderTest, TheFirstMatchingRuleOfTheTwoRuleExampleDecides) {
  const RemoteEnemyConfig config = Accepted(kTwoRuleConfig);
  struct Case {
    int level;
    int tapes;
    float speed;
  };
  for (const Case c : {Case{3, 2, 6}, Case{0, 4, 4}, Case{4, 4, 4}, Case{1000, 4, 4}}) {
    SCOPED_TRACE(c.level);
    const RemoteEnemyConfigLevel* rule = config.Match(c.level);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->tapes, c.tapes);
    EXPECT_FLOAT_EQ(config.Speed(*rule), c.speed);
  }
  // -1 first matches every level, the level's own rule behind it included.
  const RemoteEnemyConfig wildcardFirst =
      Accepted(R"({"data": [{"levels": [-1], "tapes": 5, "speedMul": 1}, {"levels": [3], "tapes": 2, "speedMul": 1}],
                  "speedAbs": 2})");
  // Position decides and not how specific a rule is: the rule for level 3 exists here but stands
  // second, so 5 wins over 2.
  EXPECT_EQ(wildcardFirst.Match(3)->tapes, 5);
  // Within a rule the levels are tried in order; no rule for the level: nothing.
  const RemoteEnemyConfig none = Accepted(R"({"data": [{"levels": [1, 2], "tapes": 2, "speedMul": 1}], "speedAbs": 2})");
  EXPECT_EQ(none.Match(2)->tapes, 2);
  // A null result is how a level without a rule is told, so callers must test for it before using
  // the rule.
  EXPECT_EQ(none.Match(3), nullptr);
}

TEST(EnemyConfigReaderTest, ValuesClampIntoTheirRanges) {
  struct Case {
    // The numbers are kept as text so that they reach the reader exactly as written, including
    // ones too large for the C++ types they end up in.
    const char* tapes;
    const char* speedAbs;
    const char* speedMul;
    int wantTapes;
    float wantSpeed;
  };
  // Tapes clamp to 1..8 and the speed to 0.01..100. For the speed it is the product that is
  // clamped: 4 x 0 = 0 and -4 x 1 = -4 both become 0.01.
  const Case cases[] = {
      {"0", "4", "1", 1, 4},
      {"12", "4", "1", 8, 4},
      {"-3", "4", "1", 1, 4},
      {"1099511627776", "4", "1", 8, 4},  // 2^40 is an integer like any other
      {"-1099511627776", "4", "1", 1, 4},
      {"18446744073709551615", "4", "1", 8, 4},
      {"3.0", "4", "1", 3, 4},  // a whole number written with a fraction
      {"1e300", "4", "1", 8, 4},
      {"2", "4", "0", 2, 0.01f},  // a zero product
      {"2", "-4", "1", 2, 0.01f},
      {"2", "1e200", "1e200", 2, 100},  // the product overflows to infinity
  };
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"data": [{"levels": [-1], "tapes": )") + c.tapes +
                             R"(, "speedMul": )" + c.speedMul + R"(}], "speedAbs": )" + c.speedAbs + "}";
    SCOPED_TRACE(text);
    const RemoteEnemyConfig config = Accepted(text);
    // Guards the indexing below, since a refused text would come back from Accepted with no rules.
    ASSERT_EQ(config.data.size(), 1u);
    EXPECT_EQ(config.data[0].tapes, c.wantTapes);
    EXPECT_FLOAT_EQ(config.Speed(config.data[0]), c.wantSpeed);
  }
}

TEST(EnemyConfigReaderTest, AnyFaultRefusesTheWholeTextNamingTheKey) {
  // It goes under the unknown key "x" below: unknown keys are otherwise ignored, but their nesting
  // still counts against the depth limit.
  const std::string deep = std::string(10'000, '[') + std::string(10'000, ']');
  struct Case {
    std::string text;
    const char* says;
  };
  // One bad value refuses the text as a whole, even behind a sound rule, as in the row that names
  // data[1].levels[1]. Note the border to the clamped values: 1e300 still fits a double and is
  // clamped, while 1e999 does not and is refused. The last row is too large through its leading
  // spaces alone.
  const Case cases[] = {
      {R"({"data": [{"levels": [3], "tapes": 2, "speedMul": 1.5}, )", "syntax error"},
      {R"({"data": [{"levels": [3], "tapes": 2.7, "speedMul": 1}], "speedAbs": 4})", "data[0].tapes = 2.7 is not an integer"},
      {R"({"data": [{"levels": [3], "tapes": "2", "speedMul": 1}], "speedAbs": 4})", "data[0].tapes"},
      {R"({"data": [{"levels": [3], "tapes": 2, "speedMul": 1}, {"levels": [1, 2.5], "tapes": 2, "speedMul": 1}],
           "speedAbs": 4})",
       "data[1].levels[1]"},
      {R"({"data": [{"levels": [3], "tapes": 2, "speedMul": 1}]})", "speedAbs is missing"},
      {R"({"data": [{"levels": [3], "tapes": 2}], "speedAbs": 4})", "data[0].speedMul is missing"},
      {R"({"data": [{"tapes": 2, "speedMul": 1}], "speedAbs": 4})", "data[0].levels is missing"},
      {R"({"speedAbs": 4})", "data is missing"},
      {R"({"data": {}, "speedAbs": 4})", "data = "},
      {R"({"data": [{"levels": [3], "tapes": 2, "speedMul": 1}], "speedAbs": "4"})", "speedAbs = "},
      {R"({"data": [{"levels": [3], "tapes": 2, "speedMul": 1e999}], "speedAbs": 4})", "1e999 is out of range"},
      {R"({"data": [], "speedAbs": true})", "speedAbs"},
      {"[1, 2]", "not a JSON object"},
      // The parser quotes the string it stopped in, line break and all: the message stays one line.
      {"{\"data\": [\"one\nline\"], \"speedAbs\": 4}", "syntax error"},
      {R"({"data": [], "a\nb": [1, })", "a\\nb"},
      {R"({"data": [], "speedAbs": 4, "x": )" + deep + "}", "nested deeper than 32 levels"},
      {std::string(EnemyConfigReader::kMaxTextBytes + 1, ' ') + "{\"data\": []}", "larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    // Cut short because some rows run to thousands of characters, and one to more than 1 MiB,
    // which would drown a failure message.
    SCOPED_TRACE(c.text.substr(0, 120));
    const EnemyConfigReader::Result read = EnemyConfigReader::Read(c.text);
    EXPECT_FALSE(read.config);
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
  }
}

TEST(EnemyConfigReaderTest, EmptyTextsAreNoTuningAndUnknownKeysAreIgnored) {
  for (const char* text : {"", "  ", "{}", " \n{}\t"}) {
    EXPECT_TRUE(EnemyConfigReader::IsEmpty(text));
    const EnemyConfigReader::Result read = EnemyConfigReader::Read(text);
    EXPECT_FALSE(read.config);
    // With no config and no error alike, a caller can tell "nothing to apply" from a refusal,
    // which does carry a message.
    EXPECT_TRUE(read.error.empty());
  }
  EXPECT_FALSE(EnemyConfigReader::IsEmpty("{ }"));  // an object all the same, refused for its missing keys
  const RemoteEnemyConfig config = Accepted(
      R"({"data": [{"levels": [3], "tapes": 2, "speedMul": 1.5, "note": {"a": [1]}}], "speedAbs": 4, "version": "x"})");
  // Comparing the whole config shows that "note" and "version" leave no trace and do not disturb
  // the values beside them.
  EXPECT_EQ(config, (RemoteEnemyConfig{{{{3}, 2, 1.5}}, 4}));
}

TEST(EnemyConfigReaderTest, RulesWriteBackToATextThatReadsToTheSameRules) {
  // Values that are easily lost in writing: 1099511627776 does not fit 32 bits, and
  // 4.000000000000001 printed with few digits would read back as 4. The tapes of 40 and 0 are
  // already clamped to 8 and 1 here, so it is the clamped rules that make the round trip. An empty
  // list of levels is accepted as well.
  const RemoteEnemyConfig config = Accepted(
      R"({"data": [{"levels": [3, -1, 1099511627776], "tapes": 40, "speedMul": 0.1}, {"levels": [], "tapes": 0,
          "speedMul": -2.5e-7}], "speedAbs": 4.000000000000001})");
  EXPECT_EQ(Accepted(config.ToText()), config);
}

}  // namespace
}  // namespace gluebound
