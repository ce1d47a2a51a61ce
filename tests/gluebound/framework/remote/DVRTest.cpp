/*
 * Checks the table of remote configuration keys and the static DVR getters that read it. The first
 * test compares the table with a separately written list of key names, the second follows one
 * getter of each type through default, remote and wrongly typed values, and the third proves which
 * key each getter reads. The getters take no arguments, so a test steers them through the remote
 * configuration of the fixture's context. Defaults are taken from the table and not repeated here,
 * so changing one needs no change in these tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "gluebound/framework/remote/DVR.h"
#include "platform/core/Log.h"
#include "platform/publisher/RemoteConfig.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

// The key strings the publisher's configuration uses (names only: defaults and types live in the
// table alone).
const char* const kVocabulary[] = {
    "B_AD_BANNER",
    "B_INT_AFTER",
    "B_RR_SHADOWS",
    "B_SOUN_MUTE",
    "F_TAPE_SPEED",
    "F_TAPE_WIDTH",
    "I_ADS_IS_FREQUENCY_SECONDS",
    "I_EXTRA_TAPE_WIDTH_FREQ",
    "I_EXTRA_TAPE_WIDTH_LEVEL",
    "I_REVIEW_LEVEL",
    "S_ENEMY_CONFIG",
    "S_LEVEL_LOADER",
    "B_ENABLE_GDPR",
    "B_ENABLE_IDFA",
    "B_GG_BURST",
    "B_GG_TAPE_FPS_INDEPENDENT",
    "B_DAY_BASED_TIMER_IS",
    "B_HELP_RV_TIME",
    "B_COINS_RV_TIME_LIMITED",
    "B_DAILY_REWARDS_ENABLED",
    "F_ENEMY_SPEED",
    "F_EXTRA_TAPE_WIDTH_MUL",
    "I_GG_MAX_TAPES",
    "I_TAPES_PER_ENEMY",
    "I_TIMER_IS_LEVEL_ZERO",
    "I_TIMER_IS_LEVEL_TEN",
    "I_TIMER_IS_LEVEL_TWENTY",
    "I_TIMER_IS_LEVEL_THIRTY_PLUS",
    "I_TIMER_IS_DAY_ZERO",
    "I_TIMER_IS_DAY_ONE",
    "I_TIMER_IS_DAY_TWO",
    "I_TIMER_IS_DAY_THREE_PLUS",
    "I_FIRST_IS_LEVEL",
    "I_COINS_RV_MULTIPLIER",
    "I_BOSS_HP_AMOUNT",
    "I_HELP_RV_TIMER",
    "I_COINS_RV_TIMER",
    "S_DOSAGE_DEFAULTS",
    "S_RANDOM_TAPE_UNLOCK_COST",
    "S_DAILY_REWARDS_COINS",
    "S_SHOP_RV_REWARD",
};

class DVRTest : public ::testing::Test {
protected:
  // Must come before remote, which refers into it. The framework builds a new fixture for each
  // test, so remote values set in one do not reach the next.
  gb::test::TestContext ctx;
  gb::RemoteConfig& remote = ctx.platform.remoteConfig();
  gb::LogCapture log;
};

TEST_F(DVRTest, TheTableHoldsEveryKeyOnceWithADefaultOfItsPrefixsType) {
  std::set<std::string_view> keys;
  for (const RemoteKey& k : DVR::Keys()) {
    // insert reports false for a key already in the set, which is how a duplicate row is found.
    EXPECT_TRUE(keys.insert(k.key).second) << k.key << " twice";
    const std::string_view prefix = k.key.substr(0, 2);
    // The numbers are the positions of the types in the default's variant: bool, double, 32-bit
    // integer, string view. The value 99 matches none, so a key with an unknown prefix fails.
    const std::size_t expected = prefix == "B_"   ? 0
                                 : prefix == "F_" ? 1
                                 : prefix == "I_" ? 2
                                 : prefix == "S_" ? 3
                                                  : 99;
    EXPECT_EQ(k.defaultValue.index(), expected) << k.key;
  }
  for (const char* key : kVocabulary) EXPECT_TRUE(keys.contains(key)) << key << " is missing";
  // Every listed key was found above, so equal sizes leave no room for an extra key in the table.
  // A new key has to be added to both places.
  EXPECT_EQ(keys.size(), std::size(kVocabulary)) << "a key outside the vocabulary";
}

// One property of each type: it reads its own key at each call, and its table default without a
// remote value or with one of the wrong type.
TEST_F(DVRTest, PropertiesReadTheirKeyAtEachCallAndFallBackToTheTablesDefault) {
  auto defaultOf = [](std::string_view key) {
    for (const RemoteKey& k : DVR::Keys())
      if (k.key == key) return k.defaultValue;
    // Records the failure but does not stop, so a value must still be returned.
    ADD_FAILURE() << key;
    return RemoteKey::Default{};
  };
  // No remote value is set yet, so these four reads must give the table's defaults.
  EXPECT_EQ(DVR::INT_AFTER(), std::get<bool>(defaultOf("B_INT_AFTER")));
  EXPECT_EQ(DVR::TAPE_SPEED(), std::get<double>(defaultOf("F_TAPE_SPEED")));
  EXPECT_EQ(DVR::ADS_IS_FREQUENCY_SECONDS(), std::get<std::int32_t>(defaultOf("I_ADS_IS_FREQUENCY_SECONDS")));
  EXPECT_EQ(DVR::LEVEL_LOADER(), std::get<std::string_view>(defaultOf("S_LEVEL_LOADER")));

  // The opposite of the default, so the read below cannot pass by falling back.
  remote.Set("B_INT_AFTER", !DVR::INT_AFTER());
  remote.Set("F_TAPE_SPEED", 0.3);
  remote.Set("I_ADS_IS_FREQUENCY_SECONDS", 600);
  remote.Set("S_LEVEL_LOADER", R"({"levels":[1]})");
  EXPECT_EQ(DVR::INT_AFTER(), !std::get<bool>(defaultOf("B_INT_AFTER")));
  // An exact comparison works because the value stays a double throughout; a detour through float
  // would change 0.3.
  EXPECT_EQ(DVR::TAPE_SPEED(), 0.3);
  EXPECT_EQ(DVR::ADS_IS_FREQUENCY_SECONDS(), 600);
  EXPECT_EQ(DVR::LEVEL_LOADER(), R"({"levels":[1]})");
  remote.Set("I_ADS_IS_FREQUENCY_SECONDS", 15);
  EXPECT_EQ(DVR::ADS_IS_FREQUENCY_SECONDS(), 15) << "nothing is cached";

  // A string where a number belongs replaces the valid 0.3. The getter must return the table's
  // default, not the last good value.
  remote.Set("F_TAPE_SPEED", "fast");
  EXPECT_EQ(DVR::TAPE_SPEED(), std::get<double>(defaultOf("F_TAPE_SPEED")));
  EXPECT_EQ(DVR::TAPE_SPEED(), std::get<double>(defaultOf("F_TAPE_SPEED")));
  // Two reads of the same bad value give one warning, so code that reads a setting every frame
  // does not flood the log.
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("F_TAPE_SPEED"));
}

// Every property by its name. Setting one key must change exactly the property named as the key
// without its prefix ("F_TAPE_SPEED" is TAPE_SPEED), and nothing else.
TEST_F(DVRTest, EachPropertyReadsTheKeyItIsNamedAfter) {
  using Getter = std::variant<bool (*)(), double (*)(), std::int32_t (*)(), std::string (*)()>;
  using Value = std::variant<bool, double, std::int32_t, std::string>;
  // The variant also pins the return types: a getter that returned, say, float would match no
  // alternative and would not compile.
  const std::vector<std::pair<std::string_view, Getter>> properties = {
      {"AD_BANNER", &DVR::AD_BANNER},
      {"INT_AFTER", &DVR::INT_AFTER},
      {"RR_SHADOWS", &DVR::RR_SHADOWS},
      {"SOUN_MUTE", &DVR::SOUN_MUTE},
      {"TAPE_SPEED", &DVR::TAPE_SPEED},
      {"TAPE_WIDTH", &DVR::TAPE_WIDTH},
      {"ADS_IS_FREQUENCY_SECONDS", &DVR::ADS_IS_FREQUENCY_SECONDS},
      {"EXTRA_TAPE_WIDTH_FREQ", &DVR::EXTRA_TAPE_WIDTH_FREQ},
      {"EXTRA_TAPE_WIDTH_LEVEL", &DVR::EXTRA_TAPE_WIDTH_LEVEL},
      {"REVIEW_LEVEL", &DVR::REVIEW_LEVEL},
      {"ENEMY_CONFIG", &DVR::ENEMY_CONFIG},
      {"LEVEL_LOADER", &DVR::LEVEL_LOADER},
      {"ENABLE_GDPR", &DVR::ENABLE_GDPR},
      {"ENABLE_IDFA", &DVR::ENABLE_IDFA},
      {"GG_BURST", &DVR::GG_BURST},
      {"GG_TAPE_FPS_INDEPENDENT", &DVR::GG_TAPE_FPS_INDEPENDENT},
      {"DAY_BASED_TIMER_IS", &DVR::DAY_BASED_TIMER_IS},
      {"HELP_RV_TIME", &DVR::HELP_RV_TIME},
      {"COINS_RV_TIME_LIMITED", &DVR::COINS_RV_TIME_LIMITED},
      {"DAILY_REWARDS_ENABLED", &DVR::DAILY_REWARDS_ENABLED},
      {"ENEMY_SPEED", &DVR::ENEMY_SPEED},
      {"EXTRA_TAPE_WIDTH_MUL", &DVR::EXTRA_TAPE_WIDTH_MUL},
      {"GG_MAX_TAPES", &DVR::GG_MAX_TAPES},
      {"TAPES_PER_ENEMY", &DVR::TAPES_PER_ENEMY},
      {"TIMER_IS_LEVEL_ZERO", &DVR::TIMER_IS_LEVEL_ZERO},
      {"TIMER_IS_LEVEL_TEN", &DVR::TIMER_IS_LEVEL_TEN},
      {"TIMER_IS_LEVEL_TWENTY", &DVR::TIMER_IS_LEVEL_TWENTY},
      {"TIMER_IS_LEVEL_THIRTY_PLUS", &DVR::TIMER_IS_LEVEL_THIRTY_PLUS},
      {"TIMER_IS_DAY_ZERO", &DVR::TIMER_IS_DAY_ZERO},
      {"TIMER_IS_DAY_ONE", &DVR::TIMER_IS_DAY_ONE},
      {"TIMER_IS_DAY_TWO", &DVR::TIMER_IS_DAY_TWO},
      {"TIMER_IS_DAY_THREE_PLUS", &DVR::TIMER_IS_DAY_THREE_PLUS},
      {"FIRST_IS_LEVEL", &DVR::FIRST_IS_LEVEL},
      {"COINS_RV_MULTIPLIER", &DVR::COINS_RV_MULTIPLIER},
      {"BOSS_HP_AMOUNT", &DVR::BOSS_HP_AMOUNT},
      {"HELP_RV_TIMER", &DVR::HELP_RV_TIMER},
      {"COINS_RV_TIMER", &DVR::COINS_RV_TIMER},
      {"DOSAGE_DEFAULTS", &DVR::DOSAGE_DEFAULTS},
      {"RANDOM_TAPE_UNLOCK_COST", &DVR::RANDOM_TAPE_UNLOCK_COST},
      {"DAILY_REWARDS_COINS", &DVR::DAILY_REWARDS_COINS},
      {"SHOP_RV_REWARD", &DVR::SHOP_RV_REWARD}};
  // Reads the getters in table order, so position i in the result belongs to properties[i] and two
  // results can be compared by index.
  auto readAll = [&] {
    std::vector<Value> values;
    for (const auto& [name, getter] : properties)
      values.push_back(std::visit([](auto read) -> Value { return read(); }, getter));
    return values;
  };
  // Guards against a key without a getter here. Every key must then change exactly one getter, so
  // equal counts pair them one to one.
  ASSERT_EQ(properties.size(), DVR::Keys().size());
  // Taken before any remote value is set, as the baseline for the comparisons below.
  const std::vector<Value> defaults = readAll();
  for (const RemoteKey& k : DVR::Keys()) {
    SCOPED_TRACE(std::string(k.key));
    // Removes the previous key's value, which would otherwise show up as a second change.
    remote.Clear();
    // A value of the key's type that differs from its default.
    const nlohmann::json other = std::visit(
        [](auto d) -> nlohmann::json {
          using T = decltype(d);
          // bool has its own branch because true + 1 would be the integer 2. Strings get an "x"
          // added, and numbers go up by 1 and keep their type, so the getter accepts the value.
          if constexpr (std::is_same_v<T, bool>)
            return !d;
          else if constexpr (std::is_same_v<T, std::string_view>)
            return std::string(d) + "x";
          else
            return d + 1;
        },
        k.defaultValue);
    remote.Set(k.key, other);
    const std::vector<Value> values = readAll();
    std::vector<std::string_view> changed;
    for (std::size_t i = 0; i < values.size(); ++i)
      if (values[i] != defaults[i]) changed.push_back(properties[i].first);
    // An empty list means that no getter reads the key, and two names mean that two getters share
    // it. For "I_REVIEW_LEVEL" the only accepted result is "REVIEW_LEVEL".
    EXPECT_EQ(changed, std::vector<std::string_view>{k.key.substr(2)});
  }
}

}  // namespace
}  // namespace gluebound
