#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace gluebound {

/// One remote configuration key and its built-in default. The key's prefix gives the type: "B_"
/// bool, "F_" double, "I_" 32-bit integer, "S_" string.
struct RemoteKey {
  using Default = std::variant<bool, double, std::int32_t, std::string_view>;
  std::string_view key;
  Default defaultValue;
};

/// The game's remote tuning values. Each property reads its key from the remote configuration at
/// every call (nothing is cached), giving the built-in default when the publisher sends none.
/// Clamping to a usable range is the reader's job; the ranges are noted where they apply.
/// All game code reads remote values through here, so each key string lives in one place.
class DVR {
public:
  DVR() = delete;

  /// Every key with its default, the table the properties below read.
  static std::span<const RemoteKey> Keys();

  // Read by the game.

  /// Show the banner ad (when loaded and at each start menu).
  static bool AD_BANNER();
  /// True: the interstitial comes on the way to the next level; false: at the end of a level,
  /// before the end screen.
  static bool INT_AFTER();
  /// False: the level's light casts no shadows.
  static bool RR_SHADOWS();
  /// True: the sound toggle button removes itself.
  static bool SOUN_MUTE();
  /// Throw speed factor of a tape; readers clamp to 0.1..1.
  static double TAPE_SPEED();
  /// Width of the tape sheet; readers clamp to 0.8..2.5.
  static double TAPE_WIDTH();
  /// Least seconds between two interstitials, and from start-up to the first; readers clamp to 10..120.
  static std::int32_t ADS_IS_FREQUENCY_SECONDS();
  /// The extra-tape-width offer skips levels whose counter mod this is 1.
  static std::int32_t EXTRA_TAPE_WIDTH_FREQ();
  /// First level counter at which the extra-tape-width offer may appear.
  static std::int32_t EXTRA_TAPE_WIDTH_LEVEL();
  /// Level counter at whose completion the store's review flow starts.
  static std::int32_t REVIEW_LEVEL();
  /// Per-level enemy tuning as JSON text; "{}" or empty means none.
  static std::string ENEMY_CONFIG();
  /// Remap of level list entries to build scenes as JSON text; "{}" or empty means none.
  static std::string LEVEL_LOADER();

  // Part of the remote vocabulary but read nowhere (see the table in DVR.cpp).

  static bool ENABLE_GDPR();
  static bool ENABLE_IDFA();
  static bool GG_BURST();
  static bool GG_TAPE_FPS_INDEPENDENT();
  static bool DAY_BASED_TIMER_IS();
  static bool HELP_RV_TIME();
  static bool COINS_RV_TIME_LIMITED();
  static bool DAILY_REWARDS_ENABLED();
  static double ENEMY_SPEED();
  static double EXTRA_TAPE_WIDTH_MUL();
  static std::int32_t GG_MAX_TAPES();
  static std::int32_t TAPES_PER_ENEMY();
  static std::int32_t TIMER_IS_LEVEL_ZERO();
  static std::int32_t TIMER_IS_LEVEL_TEN();
  static std::int32_t TIMER_IS_LEVEL_TWENTY();
  static std::int32_t TIMER_IS_LEVEL_THIRTY_PLUS();
  static std::int32_t TIMER_IS_DAY_ZERO();
  static std::int32_t TIMER_IS_DAY_ONE();
  static std::int32_t TIMER_IS_DAY_TWO();
  static std::int32_t TIMER_IS_DAY_THREE_PLUS();
  static std::int32_t FIRST_IS_LEVEL();
  static std::int32_t COINS_RV_MULTIPLIER();
  static std::int32_t BOSS_HP_AMOUNT();
  static std::int32_t HELP_RV_TIMER();
  static std::int32_t COINS_RV_TIMER();
  static std::string DOSAGE_DEFAULTS();
  static std::string RANDOM_TAPE_UNLOCK_COST();
  static std::string DAILY_REWARDS_COINS();
  static std::string SHOP_RV_REWARD();
};

}  // namespace gluebound
