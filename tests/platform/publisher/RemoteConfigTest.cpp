#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/publisher/RemoteConfig.h"
#include "support/TempAssetRoot.h"

namespace gb {
namespace {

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
  config.GetInt("I_LEVEL", 3);
  config.Set("I_LEVEL", 4);
  EXPECT_EQ(config.GetInt("I_LEVEL", 3), 4);
  config.Set("I_LEVEL", "five");
  config.GetInt("I_LEVEL", 3);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(RemoteConfigTest, UnusableSourceLeavesDefaultsAndWarnsOnce) {
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
  };
  const Case cases[] = {
      {"missing file", ""},
      {"malformed JSON", R"({"I_A": 5,)"},
      {"array instead of object", R"([{"I_A": 5}])"},
      {"bare number", "5"},
  };
  for (const Case& c : cases) {
    config.Set("I_A", 1);
    log.Clear();
    const auto path = c.text.empty() ? std::filesystem::path("/nonexistent/remote.json") : WriteFile(c.text);
    EXPECT_FALSE(config.LoadFile(path)) << c.name;
    EXPECT_EQ(config.GetInt("I_A", 7), 7) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.name;
  }
}

TEST_F(RemoteConfigTest, LoadingReplacesEarlierValuesAndClearForgetsThem) {
  config.Set("S_OLD", "old");
  ASSERT_TRUE(config.LoadJson(R"({"S_NEW": "new"})"));
  EXPECT_FALSE(config.Has("S_OLD"));
  EXPECT_EQ(config.GetString("S_NEW", ""), "new");
  config.Clear();
  EXPECT_EQ(config.GetString("S_NEW", "default"), "default");
}

}  // namespace
}  // namespace gb
