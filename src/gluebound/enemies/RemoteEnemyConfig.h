#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gluebound {

/// One rule of the remote enemy tuning: the levels it applies to, the binds that kill an enemy
/// there and the factor on the base walking speed.
struct RemoteEnemyConfigLevel {
  /// Level counters (the game model's `Level`) the rule applies to; -1 matches every level.
  std::vector<std::int64_t> levels;
  /// Binds that kill an enemy, already clamped to 1..8.
  int tapes = 1;
  /// Factor on `speedAbs`; any finite number.
  double speedMul = 1;

  bool operator==(const RemoteEnemyConfigLevel&) const = default;
};

/// The remote enemy tuning ("S_ENEMY_CONFIG"): rules tried in order, and the base walking speed.
struct RemoteEnemyConfig {
  static constexpr int kMinTapes = 1;
  static constexpr int kMaxTapes = 8;
  static constexpr float kMinSpeed = 0.01f;
  static constexpr float kMaxSpeed = 100.0f;

  std::vector<RemoteEnemyConfigLevel> data;
  double speedAbs = 0;

  /// The first rule whose `levels` holds -1 or `level` (rules in order, levels in order).
  const RemoteEnemyConfigLevel* Match(int level) const;
  /// The walking speed a rule gives: `speedAbs` x `speedMul`, clamped to 0.01..100.
  float Speed(const RemoteEnemyConfigLevel& rule) const;
  /// The document that reads back to these rules.
  std::string ToText() const;

  bool operator==(const RemoteEnemyConfig&) const = default;
};

/// Reads the remote enemy tuning's text. The whole text is taken or refused: a missing key, a key
/// of the wrong type (`tapes` 2.7 or "2", a fraction in `levels`), a number out of range (1e999)
/// or nesting past the remote configuration's depth refuses it with one message naming the key.
/// Integers of any size are integers: `tapes` 2^40 clamps to 8 like any other. Keys the document
/// does not name are ignored.
class EnemyConfigReader {
public:
  struct Result {
    /// The rules; none when the text is empty, "{}" or refused.
    std::optional<RemoteEnemyConfig> config;
    /// Why the text was refused ("data[1].tapes = 2.7 is not an integer"); empty otherwise.
    std::string error;
  };

  /// The text must fit the remote configuration it comes in.
  static constexpr std::size_t kMaxTextBytes = 1u << 20;
  static constexpr int kMaxDepth = 32;

  /// True for an empty text, blanks only, or exactly "{}" (blanks around it allowed): no tuning.
  static bool IsEmpty(std::string_view text);
  static Result Read(std::string_view text);
};

}  // namespace gluebound
