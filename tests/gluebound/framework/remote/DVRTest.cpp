#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "gluebound/framework/remote/DVR.h"
#include "platform/core/Log.h"
#include "platform/publisher/RemoteConfig.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

using Value = std::variant<bool, double, std::int32_t, std::string>;

struct Key {
  const char* key;
  std::function<Value()> read;
  Value defaultValue;
  Value remoteValue;
};

// Written out independently of DVR.cpp, so a mistyped key or default there shows up here.
const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      {"B_AD_BANNER", DVR::AD_BANNER, true, false},
      {"B_INT_AFTER", DVR::INT_AFTER, true, false},
      {"B_RR_SHADOWS", DVR::RR_SHADOWS, true, false},
      {"B_SOUN_MUTE", DVR::SOUN_MUTE, false, true},
      {"F_TAPE_SPEED", DVR::TAPE_SPEED, 0.62, 0.3},
      {"F_TAPE_WIDTH", DVR::TAPE_WIDTH, 1.2, 2.0},
      {"I_ADS_IS_FREQUENCY_SECONDS", DVR::ADS_IS_FREQUENCY_SECONDS, 20, 600},
      {"I_EXTRA_TAPE_WIDTH_FREQ", DVR::EXTRA_TAPE_WIDTH_FREQ, 2, 3},
      {"I_EXTRA_TAPE_WIDTH_LEVEL", DVR::EXTRA_TAPE_WIDTH_LEVEL, 6, 9},
      {"I_REVIEW_LEVEL", DVR::REVIEW_LEVEL, 3, 5},
      {"S_ENEMY_CONFIG", DVR::ENEMY_CONFIG, std::string("{}"), std::string(R"({"1": {}})")},
      {"S_LEVEL_LOADER", DVR::LEVEL_LOADER, std::string("{}"), std::string("")},
      {"B_ENABLE_GDPR", DVR::ENABLE_GDPR, true, false},
      {"B_ENABLE_IDFA", DVR::ENABLE_IDFA, true, false},
      {"B_GG_BURST", DVR::GG_BURST, true, false},
      {"B_GG_TAPE_FPS_INDEPENDENT", DVR::GG_TAPE_FPS_INDEPENDENT, true, false},
      {"B_DAY_BASED_TIMER_IS", DVR::DAY_BASED_TIMER_IS, false, true},
      {"B_HELP_RV_TIME", DVR::HELP_RV_TIME, false, true},
      {"B_COINS_RV_TIME_LIMITED", DVR::COINS_RV_TIME_LIMITED, false, true},
      {"B_DAILY_REWARDS_ENABLED", DVR::DAILY_REWARDS_ENABLED, false, true},
      {"F_ENEMY_SPEED", DVR::ENEMY_SPEED, 4.0, 5.5},
      {"F_EXTRA_TAPE_WIDTH_MUL", DVR::EXTRA_TAPE_WIDTH_MUL, 1.4, 2.0},
      {"I_GG_MAX_TAPES", DVR::GG_MAX_TAPES, 10, 12},
      {"I_TAPES_PER_ENEMY", DVR::TAPES_PER_ENEMY, 3, 4},
      {"I_TIMER_IS_LEVEL_ZERO", DVR::TIMER_IS_LEVEL_ZERO, 25, 30},
      {"I_TIMER_IS_LEVEL_TEN", DVR::TIMER_IS_LEVEL_TEN, 25, 30},
      {"I_TIMER_IS_LEVEL_TWENTY", DVR::TIMER_IS_LEVEL_TWENTY, 25, 30},
      {"I_TIMER_IS_LEVEL_THIRTY_PLUS", DVR::TIMER_IS_LEVEL_THIRTY_PLUS, 25, 30},
      {"I_TIMER_IS_DAY_ZERO", DVR::TIMER_IS_DAY_ZERO, 25, 30},
      {"I_TIMER_IS_DAY_ONE", DVR::TIMER_IS_DAY_ONE, 25, 30},
      {"I_TIMER_IS_DAY_TWO", DVR::TIMER_IS_DAY_TWO, 25, 30},
      {"I_TIMER_IS_DAY_THREE_PLUS", DVR::TIMER_IS_DAY_THREE_PLUS, 25, 30},
      {"I_FIRST_IS_LEVEL", DVR::FIRST_IS_LEVEL, 3, 1},
      {"I_COINS_RV_MULTIPLIER", DVR::COINS_RV_MULTIPLIER, 3, 5},
      {"I_BOSS_HP_AMOUNT", DVR::BOSS_HP_AMOUNT, 30, 40},
      {"I_HELP_RV_TIMER", DVR::HELP_RV_TIMER, 4, 6},
      {"I_COINS_RV_TIMER", DVR::COINS_RV_TIMER, 4, 6},
      {"S_DOSAGE_DEFAULTS", DVR::DOSAGE_DEFAULTS, std::string("null"), std::string("1_2")},
      {"S_RANDOM_TAPE_UNLOCK_COST", DVR::RANDOM_TAPE_UNLOCK_COST, std::string("500_1000_1500_2000"),
       std::string("100_200")},
      {"S_DAILY_REWARDS_COINS", DVR::DAILY_REWARDS_COINS, std::string("100_100_100_100_100_100"),
       std::string("50_50")},
      {"S_SHOP_RV_REWARD", DVR::SHOP_RV_REWARD, std::string("500_1000_1500_2000"), std::string("700")},
  };
  return keys;
}

nlohmann::json ToJson(const Value& value) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

class DVRTest : public ::testing::Test {
protected:
  gb::test::TestContext ctx;
  gb::RemoteConfig& remote = ctx.platform.remoteConfig();
  gb::LogCapture log;
};

TEST_F(DVRTest, EveryKeyGivesItsDefaultWithoutRemoteValues) {
  for (const Key& k : Keys()) EXPECT_EQ(k.read(), k.defaultValue) << k.key;
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 0);
}

TEST_F(DVRTest, EveryKeyReadsItsRemoteValueAtEachCall) {
  for (const Key& k : Keys()) remote.Set(k.key, ToJson(k.remoteValue));
  for (const Key& k : Keys()) EXPECT_EQ(k.read(), k.remoteValue) << k.key;

  // No caching: a value changed after a read is seen by the next read.
  for (const Key& k : Keys()) remote.Set(k.key, ToJson(k.defaultValue));
  for (const Key& k : Keys()) EXPECT_EQ(k.read(), k.defaultValue) << k.key;
}

TEST_F(DVRTest, WrongTypedRemoteValueGivesTheDefaultAndOneWarning) {
  for (const Key& k : Keys()) {
    log.Clear();
    // An array suits no key's type.
    remote.Set(k.key, nlohmann::json::array({1}));
    EXPECT_EQ(k.read(), k.defaultValue) << k.key;
    EXPECT_EQ(k.read(), k.defaultValue) << k.key;
    ASSERT_EQ(log.Count(gb::LogLevel::Warning), 1) << k.key;
    EXPECT_TRUE(log.Contains(k.key));
  }
}

}  // namespace
}  // namespace gluebound
