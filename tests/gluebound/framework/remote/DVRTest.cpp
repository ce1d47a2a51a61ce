#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "gluebound/framework/remote/DVR.h"
#include "platform/core/Log.h"
#include "platform/publisher/RemoteConfig.h"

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
  DVRTest() { gb::RemoteConfig::Instance().Clear(); }
  ~DVRTest() override { gb::RemoteConfig::Instance().Clear(); }
  gb::LogCapture log;
};

TEST_F(DVRTest, TheTableHoldsEveryKeyOnceWithADefaultOfItsPrefixsType) {
  std::set<std::string_view> keys;
  for (const RemoteKey& k : DVR::Keys()) {
    EXPECT_TRUE(keys.insert(k.key).second) << k.key << " twice";
    const std::string_view prefix = k.key.substr(0, 2);
    const std::size_t expected = prefix == "B_"   ? 0
                                 : prefix == "F_" ? 1
                                 : prefix == "I_" ? 2
                                 : prefix == "S_" ? 3
                                                  : 99;
    EXPECT_EQ(k.defaultValue.index(), expected) << k.key;
  }
  for (const char* key : kVocabulary) EXPECT_TRUE(keys.contains(key)) << key << " is missing";
  EXPECT_EQ(keys.size(), std::size(kVocabulary)) << "a key outside the vocabulary";
}

// One property of each type: it reads its own key at each call, and its table default without a
// remote value or with one of the wrong type.
TEST_F(DVRTest, PropertiesReadTheirKeyAtEachCallAndFallBackToTheTablesDefault) {
  auto defaultOf = [](std::string_view key) {
    for (const RemoteKey& k : DVR::Keys())
      if (k.key == key) return k.defaultValue;
    ADD_FAILURE() << key;
    return RemoteKey::Default{};
  };
  EXPECT_EQ(DVR::INT_AFTER(), std::get<bool>(defaultOf("B_INT_AFTER")));
  EXPECT_EQ(DVR::TAPE_SPEED(), std::get<double>(defaultOf("F_TAPE_SPEED")));
  EXPECT_EQ(DVR::ADS_IS_FREQUENCY_SECONDS(), std::get<std::int32_t>(defaultOf("I_ADS_IS_FREQUENCY_SECONDS")));
  EXPECT_EQ(DVR::LEVEL_LOADER(), std::get<std::string_view>(defaultOf("S_LEVEL_LOADER")));

  gb::RemoteConfig& remote = gb::RemoteConfig::Instance();
  remote.Set("B_INT_AFTER", !DVR::INT_AFTER());
  remote.Set("F_TAPE_SPEED", 0.3);
  remote.Set("I_ADS_IS_FREQUENCY_SECONDS", 600);
  remote.Set("S_LEVEL_LOADER", R"({"levels":[1]})");
  EXPECT_EQ(DVR::INT_AFTER(), !std::get<bool>(defaultOf("B_INT_AFTER")));
  EXPECT_EQ(DVR::TAPE_SPEED(), 0.3);
  EXPECT_EQ(DVR::ADS_IS_FREQUENCY_SECONDS(), 600);
  EXPECT_EQ(DVR::LEVEL_LOADER(), R"({"levels":[1]})");
  remote.Set("I_ADS_IS_FREQUENCY_SECONDS", 15);
  EXPECT_EQ(DVR::ADS_IS_FREQUENCY_SECONDS(), 15) << "nothing is cached";

  remote.Set("F_TAPE_SPEED", "fast");
  EXPECT_EQ(DVR::TAPE_SPEED(), std::get<double>(defaultOf("F_TAPE_SPEED")));
  EXPECT_EQ(DVR::TAPE_SPEED(), std::get<double>(defaultOf("F_TAPE_SPEED")));
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("F_TAPE_SPEED"));
}

}  // namespace
}  // namespace gluebound
