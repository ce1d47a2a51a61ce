/*
 * Gives typed access to the remote configuration, with a built-in default for each key. A getter
 * names its key and type, the compiler checks both against the table, and the read then asks the
 * current engine's platform, passing the table's default along. Nothing is cached here, so two
 * calls may answer differently if the configuration changes in between. A new key needs a table
 * row before a getter for it will compile.
 */
#include "gluebound/framework/remote/DVR.h"

#include <stdexcept>
#include <type_traits>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/publisher/RemoteConfig.h"

namespace gluebound {

namespace {

// The one list of remote keys and their built-in defaults; the key's prefix gives its type.
constexpr RemoteKey kKeys[] = {
    // Read by the game.
    {"B_AD_BANNER", true},
    {"B_INT_AFTER", true},
    {"B_RR_SHADOWS", true},
    {"B_SOUN_MUTE", false},
    {"F_TAPE_SPEED", 0.62},
    {"F_TAPE_WIDTH", 1.2},
    {"I_ADS_IS_FREQUENCY_SECONDS", std::int32_t{20}},
    {"I_EXTRA_TAPE_WIDTH_FREQ", std::int32_t{2}},
    {"I_EXTRA_TAPE_WIDTH_LEVEL", std::int32_t{6}},
    {"I_REVIEW_LEVEL", std::int32_t{3}},
    {"S_ENEMY_CONFIG", std::string_view("{}")},
    {"S_LEVEL_LOADER", std::string_view("{}")},
    // Part of the remote vocabulary but read nowhere: kept so that a configuration prepared for
    // them keeps its meaning. Numbers in "_"-separated strings are the publisher's list format.
    {"B_ENABLE_GDPR", true},
    {"B_ENABLE_IDFA", true},
    {"B_GG_BURST", true},
    {"B_GG_TAPE_FPS_INDEPENDENT", true},
    {"B_DAY_BASED_TIMER_IS", false},
    {"B_HELP_RV_TIME", false},
    {"B_COINS_RV_TIME_LIMITED", false},
    {"B_DAILY_REWARDS_ENABLED", false},
    {"F_ENEMY_SPEED", 4.0},
    {"F_EXTRA_TAPE_WIDTH_MUL", 1.4},
    {"I_GG_MAX_TAPES", std::int32_t{10}},
    {"I_TAPES_PER_ENEMY", std::int32_t{3}},
    {"I_TIMER_IS_LEVEL_ZERO", std::int32_t{25}},
    {"I_TIMER_IS_LEVEL_TEN", std::int32_t{25}},
    {"I_TIMER_IS_LEVEL_TWENTY", std::int32_t{25}},
    {"I_TIMER_IS_LEVEL_THIRTY_PLUS", std::int32_t{25}},
    {"I_TIMER_IS_DAY_ZERO", std::int32_t{25}},
    {"I_TIMER_IS_DAY_ONE", std::int32_t{25}},
    {"I_TIMER_IS_DAY_TWO", std::int32_t{25}},
    {"I_TIMER_IS_DAY_THREE_PLUS", std::int32_t{25}},
    {"I_FIRST_IS_LEVEL", std::int32_t{3}},
    {"I_COINS_RV_MULTIPLIER", std::int32_t{3}},
    {"I_BOSS_HP_AMOUNT", std::int32_t{30}},
    {"I_HELP_RV_TIMER", std::int32_t{4}},
    {"I_COINS_RV_TIMER", std::int32_t{4}},
    {"S_DOSAGE_DEFAULTS", std::string_view("null")},
    {"S_RANDOM_TAPE_UNLOCK_COST", std::string_view("500_1000_1500_2000")},
    {"S_DAILY_REWARDS_COINS", std::string_view("100_100_100_100_100_100")},
    {"S_SHOP_RV_REWARD", std::string_view("500_1000_1500_2000")},
};

// Carries a key that has already been checked, together with its type, so Read can pick the
// matching accessor without a run-time type test.
template <typename T>
struct TypedKey {
  const RemoteKey* key;
};

// The index of T among the defaults' alternatives; strings are read as std::string.
template <typename T>
consteval std::size_t DefaultIndex() {
  // These numbers must follow the order of the alternatives in RemoteKey's default value;
  // reordering those without changing this would make the type check compare the wrong things. A
  // type outside these four returns nothing, which a constant evaluation rejects.
  if constexpr (std::is_same_v<T, bool>) return 0;
  if constexpr (std::is_same_v<T, double>) return 1;
  if constexpr (std::is_same_v<T, std::int32_t>) return 2;
  if constexpr (std::is_same_v<T, std::string>) return 3;
}

// Evaluated while compiling: a getter naming a key that is not in the table, or reading it as
// another type than its default's, does not build.
template <typename T>
consteval TypedKey<T> Key(std::string_view key) {
  // A linear search costs nothing at run time, because the whole function is evaluated during
  // compilation.
  for (const RemoteKey& k : kKeys) {
    if (k.key != key) continue;
    // For example, Key<bool>("F_TAPE_SPEED") finds a default of index 1 where bool expects 0, and
    // the throw turns into a compile error.
    if (k.defaultValue.index() != DefaultIndex<T>())
      throw std::logic_error("read as another type than its default");
    // The address stays valid for the whole run, since the table has static storage.
    return {&k};
  }
  throw std::logic_error("not a remote key");
}

// Every read of the remote configuration goes through here: read anew at every decision, from the
// current engine's platform.
gb::RemoteConfig& Remote() { return gb::Engine::Current().platform().remoteConfig(); }

// The type chosen at compile time selects both the accessor and the alternative taken from the
// default. The std::get calls cannot throw for a key made by Key, which has already matched the
// two types.
template <typename T>
T Read(TypedKey<T> typed) {
  const RemoteKey& k = *typed.key;
  if constexpr (std::is_same_v<T, bool>) {
    return Remote().GetBool(k.key, std::get<bool>(k.defaultValue));
  } else if constexpr (std::is_same_v<T, double>) {
    return Remote().GetDouble(k.key, std::get<double>(k.defaultValue));
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return Remote().GetInt(k.key, std::get<std::int32_t>(k.defaultValue));
  } else {
    // String defaults are stored as views so that the table can be constexpr; a std::string is
    // built from the view on each read.
    return Remote().GetString(k.key, std::string(std::get<std::string_view>(k.defaultValue)));
  }
}

}  // namespace

// Exposes the table itself, in declaration order: keys with their built-in defaults, not the
// values currently configured. The span refers to static storage, so callers may keep it.
std::span<const RemoteKey> DVR::Keys() { return kKeys; }

// clang-format off
bool DVR::AD_BANNER() { return Read(Key<bool>("B_AD_BANNER")); }
// Each getter's name is its key without the type prefix: B_ is read as bool, F_ as double, I_ as a
// 32-bit integer and S_ as a string.
bool DVR::INT_AFTER() { return Read(Key<bool>("B_INT_AFTER")); }
bool DVR::RR_SHADOWS() { return Read(Key<bool>("B_RR_SHADOWS")); }
// Defaults to false, unlike the three switches before it.
bool DVR::SOUN_MUTE() { return Read(Key<bool>("B_SOUN_MUTE")); }
// Fractional values are read as double, so callers that calculate in float must narrow the result
// themselves.
double DVR::TAPE_SPEED() { return Read(Key<double>("F_TAPE_SPEED")); }
double DVR::TAPE_WIDTH() { return Read(Key<double>("F_TAPE_WIDTH")); }
// The unit is part of the key's name: the default of 20 means seconds.
std::int32_t DVR::ADS_IS_FREQUENCY_SECONDS() { return Read(Key<std::int32_t>("I_ADS_IS_FREQUENCY_SECONDS")); }
std::int32_t DVR::EXTRA_TAPE_WIDTH_FREQ() { return Read(Key<std::int32_t>("I_EXTRA_TAPE_WIDTH_FREQ")); }
std::int32_t DVR::EXTRA_TAPE_WIDTH_LEVEL() { return Read(Key<std::int32_t>("I_EXTRA_TAPE_WIDTH_LEVEL")); }
std::int32_t DVR::REVIEW_LEVEL() { return Read(Key<std::int32_t>("I_REVIEW_LEVEL")); }
// The default is the text "{}", an empty JSON object, so a caller that parses it gets valid JSON
// without any remote value.
std::string DVR::ENEMY_CONFIG() { return Read(Key<std::string>("S_ENEMY_CONFIG")); }
// HyperLoader::TryBuildLevelsFromRemoteJson treats the default "{}" as no remap and leaves the
// level list as it is.
std::string DVR::LEVEL_LOADER() { return Read(Key<std::string>("S_LEVEL_LOADER")); }
bool DVR::ENABLE_GDPR() { return Read(Key<bool>("B_ENABLE_GDPR")); }
bool DVR::ENABLE_IDFA() { return Read(Key<bool>("B_ENABLE_IDFA")); }
bool DVR::GG_BURST() { return Read(Key<bool>("B_GG_BURST")); }
bool DVR::GG_TAPE_FPS_INDEPENDENT() { return Read(Key<bool>("B_GG_TAPE_FPS_INDEPENDENT")); }
bool DVR::DAY_BASED_TIMER_IS() { return Read(Key<bool>("B_DAY_BASED_TIMER_IS")); }
bool DVR::HELP_RV_TIME() { return Read(Key<bool>("B_HELP_RV_TIME")); }
bool DVR::COINS_RV_TIME_LIMITED() { return Read(Key<bool>("B_COINS_RV_TIME_LIMITED")); }
bool DVR::DAILY_REWARDS_ENABLED() { return Read(Key<bool>("B_DAILY_REWARDS_ENABLED")); }
// The default is written 4.0 in the table because a plain 4 would not be a double, and the type
// check would refuse this getter.
double DVR::ENEMY_SPEED() { return Read(Key<double>("F_ENEMY_SPEED")); }
double DVR::EXTRA_TAPE_WIDTH_MUL() { return Read(Key<double>("F_EXTRA_TAPE_WIDTH_MUL")); }
std::int32_t DVR::GG_MAX_TAPES() { return Read(Key<std::int32_t>("I_GG_MAX_TAPES")); }
std::int32_t DVR::TAPES_PER_ENEMY() { return Read(Key<std::int32_t>("I_TAPES_PER_ENEMY")); }
// The four level timers and the four day timers below are separate keys that share the default 25;
// changing one leaves the others alone.
std::int32_t DVR::TIMER_IS_LEVEL_ZERO() { return Read(Key<std::int32_t>("I_TIMER_IS_LEVEL_ZERO")); }
std::int32_t DVR::TIMER_IS_LEVEL_TEN() { return Read(Key<std::int32_t>("I_TIMER_IS_LEVEL_TEN")); }
std::int32_t DVR::TIMER_IS_LEVEL_TWENTY() { return Read(Key<std::int32_t>("I_TIMER_IS_LEVEL_TWENTY")); }
std::int32_t DVR::TIMER_IS_LEVEL_THIRTY_PLUS() { return Read(Key<std::int32_t>("I_TIMER_IS_LEVEL_THIRTY_PLUS")); }
std::int32_t DVR::TIMER_IS_DAY_ZERO() { return Read(Key<std::int32_t>("I_TIMER_IS_DAY_ZERO")); }
std::int32_t DVR::TIMER_IS_DAY_ONE() { return Read(Key<std::int32_t>("I_TIMER_IS_DAY_ONE")); }
std::int32_t DVR::TIMER_IS_DAY_TWO() { return Read(Key<std::int32_t>("I_TIMER_IS_DAY_TWO")); }
std::int32_t DVR::TIMER_IS_DAY_THREE_PLUS() { return Read(Key<std::int32_t>("I_TIMER_IS_DAY_THREE_PLUS")); }
std::int32_t DVR::FIRST_IS_LEVEL() { return Read(Key<std::int32_t>("I_FIRST_IS_LEVEL")); }
std::int32_t DVR::COINS_RV_MULTIPLIER() { return Read(Key<std::int32_t>("I_COINS_RV_MULTIPLIER")); }
std::int32_t DVR::BOSS_HP_AMOUNT() { return Read(Key<std::int32_t>("I_BOSS_HP_AMOUNT")); }
std::int32_t DVR::HELP_RV_TIMER() { return Read(Key<std::int32_t>("I_HELP_RV_TIMER")); }
std::int32_t DVR::COINS_RV_TIMER() { return Read(Key<std::int32_t>("I_COINS_RV_TIMER")); }
// The default is the four-character text "null", not an empty string, so a test for emptiness does
// not detect it.
std::string DVR::DOSAGE_DEFAULTS() { return Read(Key<std::string>("S_DOSAGE_DEFAULTS")); }
// Returned as one string, "500_1000_1500_2000" by default; splitting it at the underscores is left
// to the caller.
std::string DVR::RANDOM_TAPE_UNLOCK_COST() { return Read(Key<std::string>("S_RANDOM_TAPE_UNLOCK_COST")); }
// The default lists six values of 100, in the same underscore format.
std::string DVR::DAILY_REWARDS_COINS() { return Read(Key<std::string>("S_DAILY_REWARDS_COINS")); }
// Has the same default text as S_RANDOM_TAPE_UNLOCK_COST but is configured independently.
std::string DVR::SHOP_RV_REWARD() { return Read(Key<std::string>("S_SHOP_RV_REWARD")); }
// clang-format on

}  // namespace gluebound
