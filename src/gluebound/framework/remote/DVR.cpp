#include "gluebound/framework/remote/DVR.h"

#include <string_view>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/publisher/RemoteConfig.h"

namespace gluebound {

namespace {

// Read anew at every decision, from the current engine's platform.
gb::RemoteConfig& Remote() { return gb::Engine::Current().platform().remoteConfig(); }

bool Bool(std::string_view key, bool fallback) {
  return Remote().GetBool(key, fallback);
}
double Double(std::string_view key, double fallback) {
  return Remote().GetDouble(key, fallback);
}
std::int32_t Int(std::string_view key, std::int32_t fallback) {
  return Remote().GetInt(key, fallback);
}
std::string String(std::string_view key, const char* fallback) {
  return Remote().GetString(key, fallback);
}

}  // namespace

// clang-format off
// The one list of remote keys and their built-in defaults.
bool DVR::AD_BANNER()                          { return Bool("B_AD_BANNER", true); }
bool DVR::INT_AFTER()                          { return Bool("B_INT_AFTER", true); }
bool DVR::RR_SHADOWS()                         { return Bool("B_RR_SHADOWS", true); }
bool DVR::SOUN_MUTE()                          { return Bool("B_SOUN_MUTE", false); }
double DVR::TAPE_SPEED()                       { return Double("F_TAPE_SPEED", 0.62); }
double DVR::TAPE_WIDTH()                       { return Double("F_TAPE_WIDTH", 1.2); }
std::int32_t DVR::ADS_IS_FREQUENCY_SECONDS()   { return Int("I_ADS_IS_FREQUENCY_SECONDS", 20); }
std::int32_t DVR::EXTRA_TAPE_WIDTH_FREQ()      { return Int("I_EXTRA_TAPE_WIDTH_FREQ", 2); }
std::int32_t DVR::EXTRA_TAPE_WIDTH_LEVEL()     { return Int("I_EXTRA_TAPE_WIDTH_LEVEL", 6); }
std::int32_t DVR::REVIEW_LEVEL()               { return Int("I_REVIEW_LEVEL", 3); }
std::string DVR::ENEMY_CONFIG()                { return String("S_ENEMY_CONFIG", "{}"); }
std::string DVR::LEVEL_LOADER()                { return String("S_LEVEL_LOADER", "{}"); }

bool DVR::ENABLE_GDPR()                        { return Bool("B_ENABLE_GDPR", true); }
bool DVR::ENABLE_IDFA()                        { return Bool("B_ENABLE_IDFA", true); }
bool DVR::GG_BURST()                           { return Bool("B_GG_BURST", true); }
bool DVR::GG_TAPE_FPS_INDEPENDENT()            { return Bool("B_GG_TAPE_FPS_INDEPENDENT", true); }
bool DVR::DAY_BASED_TIMER_IS()                 { return Bool("B_DAY_BASED_TIMER_IS", false); }
bool DVR::HELP_RV_TIME()                       { return Bool("B_HELP_RV_TIME", false); }
bool DVR::COINS_RV_TIME_LIMITED()              { return Bool("B_COINS_RV_TIME_LIMITED", false); }
bool DVR::DAILY_REWARDS_ENABLED()              { return Bool("B_DAILY_REWARDS_ENABLED", false); }
double DVR::ENEMY_SPEED()                      { return Double("F_ENEMY_SPEED", 4); }
double DVR::EXTRA_TAPE_WIDTH_MUL()             { return Double("F_EXTRA_TAPE_WIDTH_MUL", 1.4); }
std::int32_t DVR::GG_MAX_TAPES()               { return Int("I_GG_MAX_TAPES", 10); }
std::int32_t DVR::TAPES_PER_ENEMY()            { return Int("I_TAPES_PER_ENEMY", 3); }
std::int32_t DVR::TIMER_IS_LEVEL_ZERO()        { return Int("I_TIMER_IS_LEVEL_ZERO", 25); }
std::int32_t DVR::TIMER_IS_LEVEL_TEN()         { return Int("I_TIMER_IS_LEVEL_TEN", 25); }
std::int32_t DVR::TIMER_IS_LEVEL_TWENTY()      { return Int("I_TIMER_IS_LEVEL_TWENTY", 25); }
std::int32_t DVR::TIMER_IS_LEVEL_THIRTY_PLUS() { return Int("I_TIMER_IS_LEVEL_THIRTY_PLUS", 25); }
std::int32_t DVR::TIMER_IS_DAY_ZERO()          { return Int("I_TIMER_IS_DAY_ZERO", 25); }
std::int32_t DVR::TIMER_IS_DAY_ONE()           { return Int("I_TIMER_IS_DAY_ONE", 25); }
std::int32_t DVR::TIMER_IS_DAY_TWO()           { return Int("I_TIMER_IS_DAY_TWO", 25); }
std::int32_t DVR::TIMER_IS_DAY_THREE_PLUS()    { return Int("I_TIMER_IS_DAY_THREE_PLUS", 25); }
std::int32_t DVR::FIRST_IS_LEVEL()             { return Int("I_FIRST_IS_LEVEL", 3); }
std::int32_t DVR::COINS_RV_MULTIPLIER()        { return Int("I_COINS_RV_MULTIPLIER", 3); }
std::int32_t DVR::BOSS_HP_AMOUNT()             { return Int("I_BOSS_HP_AMOUNT", 30); }
std::int32_t DVR::HELP_RV_TIMER()              { return Int("I_HELP_RV_TIMER", 4); }
std::int32_t DVR::COINS_RV_TIMER()             { return Int("I_COINS_RV_TIMER", 4); }
std::string DVR::DOSAGE_DEFAULTS()             { return String("S_DOSAGE_DEFAULTS", "null"); }
std::string DVR::RANDOM_TAPE_UNLOCK_COST()     { return String("S_RANDOM_TAPE_UNLOCK_COST", "500_1000_1500_2000"); }
std::string DVR::DAILY_REWARDS_COINS()         { return String("S_DAILY_REWARDS_COINS", "100_100_100_100_100_100"); }
std::string DVR::SHOP_RV_REWARD()              { return String("S_SHOP_RV_REWARD", "500_1000_1500_2000"); }
// clang-format on

}  // namespace gluebound
