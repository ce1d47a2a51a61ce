/*
 * Checks a key-value configuration whose values come from JSON text, a file or direct setting, and
 * are read back through typed getters that take a default. A getter hands back the stored value
 * when it fits the asked type, and the default otherwise. A missing key falls back silently, while
 * a value of the wrong type also logs a warning. Most tests therefore look at both the returned
 * value and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/publisher/RemoteConfig.h"
#include "support/TempAssetRoot.h"
#include "support/UnreadableFile.h"

namespace gb {
namespace {

// GoogleTest builds a new fixture for each test, so stored values, warnings and file numbers do
// not carry over between tests.
class RemoteConfigTest : public ::testing::Test {
protected:
  RemoteConfig config;
  LogCapture log;

  // A new file in the test's own folder each call.
  std::filesystem::path WriteFile(const std::string& text) {
    return _files.Write("config-" + std::to_string(_written++) + ".json", text);
  }

private:
  test::TempAssetRoot _files;
  int _written = 0;
};

TEST_F(RemoteConfigTest, FileValuesOverrideDefaultsAndMissingKeysKeepThem) {
  ASSERT_TRUE(config.LoadFile(WriteFile(R"({"B_ON": false, "F_SPEED": 0.25, "F_WHOLE": 3,
                                           "I_COUNT": -7, "I_FRACTIONLESS": 20.0, "S_NAME": "tape"})")));
  EXPECT_FALSE(config.GetBool("B_ON", true));
  EXPECT_EQ(config.GetDouble("F_SPEED", 1), 0.25);
  EXPECT_EQ(config.GetDouble("F_WHOLE", 1), 3.0);
  EXPECT_EQ(config.GetInt("I_COUNT", 1), -7);
  // The parser keeps 20.0 as a floating-point number; GetInt still takes it because it has no
  // fraction, while 2.5 is refused in the next test.
  EXPECT_EQ(config.GetInt("I_FRACTIONLESS", 1), 20);
  EXPECT_EQ(config.GetString("S_NAME", "x"), "tape");

  EXPECT_TRUE(config.GetBool("B_MISSING", true));
  EXPECT_EQ(config.GetDouble("F_MISSING", 0.62), 0.62);
  EXPECT_EQ(config.GetInt("I_MISSING", 20), 20);
  EXPECT_EQ(config.GetString("S_MISSING", "{}"), "{}");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(RemoteConfigTest, WrongTypedValueGivesDefaultAndWarnsOncePerKey) {
  struct Case {
    const char* key;
    nlohmann::json value;
  };
  // The first letter of a key picks the getter in the switch below. The two big integers lie one
  // step outside the 32-bit range, at 2147483648 and -2147483649.
  const Case cases[] = {
      {"B_FLAG", "true"},
      {"B_NUMBER", 1},
      {"F_TEXT", "0.5"},
      {"F_BOOL", true},
      {"I_FRACTION", 2.5},
      {"I_TOO_BIG", 2147483648LL},
      {"I_TOO_SMALL", -2147483649LL},
      {"I_TEXT", "3"},
      {"S_NUMBER", 12},
      {"S_OBJECT", nlohmann::json::object()},
  };
  for (const Case& c : cases) config.Set(c.key, c.value);

  // Three rounds over ten keys make 30 reads but must leave ten warnings, one for each key.
  for (int read = 0; read < 3; ++read) {
    for (const Case& c : cases) {
      switch (c.key[0]) {
        case 'B':
          EXPECT_TRUE(config.GetBool(c.key, true)) << c.key;
          break;
        case 'F':
          EXPECT_EQ(config.GetDouble(c.key, 4.5), 4.5) << c.key;
          break;
        case 'I':
          EXPECT_EQ(config.GetInt(c.key, 9), 9) << c.key;
          break;
        default:
          EXPECT_EQ(config.GetString(c.key, "fallback"), "fallback") << c.key;
          break;
      }
    }
  }
  const auto warnings = log.Texts(LogLevel::Warning);
  // Stops the test on a mismatch, since the loop below indexes the warnings by case. They line up
  // because the first round reads the keys in table order.
  ASSERT_EQ(warnings.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NE(warnings[i].find(cases[i].key), std::string::npos) << warnings[i];
  }
}

TEST_F(RemoteConfigTest, IntegersAtThe32BitEndsAreAccepted) {
  config.Set("I_MAX", 2147483647);
  config.Set("I_MIN", -2147483648LL);
  EXPECT_EQ(config.GetInt("I_MAX", 0), 2147483647);
  EXPECT_EQ(config.GetInt("I_MIN", 0), INT32_MIN);
}

TEST_F(RemoteConfigTest, ReplacingAWrongValueWarnsAgainWhenTheNewOneIsWrongToo) {
  config.Set("I_LEVEL", "three");
  // Read only for its warning; the result does not matter here.
  config.GetInt("I_LEVEL", 3);
  config.Set("I_LEVEL", 4);
  EXPECT_EQ(config.GetInt("I_LEVEL", 3), 4);
  config.Set("I_LEVEL", "five");
  config.GetInt("I_LEVEL", 3);
  // One warning for "three" and one for "five"; the valid 4 between them adds none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(RemoteConfigTest, UnusableSourceLeavesDefaultsAndWarnsOnceSayingWhy) {
  enum class Make { Text, Missing, Directory, Unreadable };
  struct Case {
    const char* name;
    Make make;
    std::string text;
    const char* says;
  };
  const std::string deep = R"({"B_A": )" + std::string(50'000, '[') + std::string(50'000, ']') + "}";
  // The oversized text holds kMaxBytes letters plus 11 bytes of JSON around them, so it is just
  // over the limit.
  const Case cases[] = {
      {"missing file", Make::Missing, "", "does not exist"},
      {"a directory", Make::Directory, "", "is a directory"},
      {"a read error", Make::Unreadable, "", "cannot be read (Input/output error)"},
      {"malformed JSON", Make::Text, R"({"I_A": 5,)", "not valid JSON (syntax error at line 1"},
      {"a number too large for a double", Make::Text, R"({"I_A": 1e999})", "I_A: the number 1e999 is out of range"},
      {"nested deeper than a configuration needs", Make::Text, deep, "nested deeper than 32"},
      {"too large", Make::Text, R"({"S_A": ")" + std::string(RemoteConfig::kMaxBytes, 'a') + R"("})", "larger than"},
      {"array instead of object", Make::Text, R"([{"I_A": 5}])", "not a JSON object"},
      {"bare number", Make::Text, "5", "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A value from before the load. Reading 7 afterwards shows that neither this 1 nor the 5
    // inside the malformed text survives a failed load.
    config.Set("I_A", 1);
    log.Clear();
    // Gives an unused path beside the written file, named after the case; the missing and text
    // cases then replace it with their own.
    std::filesystem::path path = WriteFile("{}").replace_filename(c.name);
    if (c.make == Make::Missing) path = "/nonexistent/remote.json";
    if (c.make == Make::Directory) std::filesystem::create_directory(path);
    if (c.make == Make::Unreadable) test::MakeUnreadableFile(path);
    if (c.make == Make::Text) path = WriteFile(c.text);
    EXPECT_FALSE(config.LoadFile(path));
    EXPECT_EQ(config.GetInt("I_A", 7), 7);
    // The read above finds no key and so logs nothing, which leaves this one warning to LoadFile.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(c.says)) << log.Texts(LogLevel::Warning).front();
  }
}

// A wrong-typed value is shown by its start, however large or deep it is.
TEST_F(RemoteConfigTest, AWrongTypedValueIsDescribedByItsStartOnly) {
  nlohmann::json nested = 1;
  // Each pass wraps the value in one more array. The 30 levels print as 30 opening brackets, the 1
  // and 30 closing ones, of which the warning keeps the first five.
  for (int i = 0; i < 30; ++i) nested = nlohmann::json::array({nested});
  config.Set("B_NESTED", nested);
  config.Set("B_HUGE", std::string(50u << 20, 'x'));
  // The byte 0xFF never occurs in valid UTF-8, and nlohmann's dump throws on such text by default,
  // so describing this value needs different handling.
  config.Set("B_NOT_UTF8", std::string(60, '\xff'));
  EXPECT_TRUE(config.GetBool("B_NESTED", true));
  EXPECT_TRUE(config.GetBool("B_HUGE", true));
  EXPECT_TRUE(config.GetBool("B_NOT_UTF8", true));
  const auto warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("holds [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]... (array)"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find(R"(holds "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (string))"), std::string::npos);
  for (const std::string& w : warnings) EXPECT_LT(w.size(), 200u);
}

TEST_F(RemoteConfigTest, LoadingReplacesEarlierValuesAndClearForgetsThem) {
  config.Set("S_OLD", "old");
  // A load replaces the whole set rather than merging into it, so S_OLD is gone although the new
  // text never mentions it.
  ASSERT_TRUE(config.LoadJson(R"({"S_NEW": "new"})"));
  EXPECT_FALSE(config.Has("S_OLD"));
  EXPECT_EQ(config.GetString("S_NEW", ""), "new");
  config.Clear();
  EXPECT_EQ(config.GetString("S_NEW", "default"), "default");
}

}  // namespace
}  // namespace gb
