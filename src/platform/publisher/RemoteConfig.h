#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace gb {

/// The publisher's remote configuration: typed lookups by key, each falling back to the caller's
/// default. On the desktop the values come from a JSON file, an object of key -> value.
///
/// Every lookup reads the stored value anew. A value whose JSON type does not suit the lookup
/// ("B_" keys bool, "F_" number, "I_" integer that fits 32 bits, "S_" string) gives the default
/// and one warning naming the key, the first time only: some keys are read at every decision.
/// One per platform.
class RemoteConfig {
public:
  /// Replaces every value with the file's. A missing, unreadable or malformed file, or one larger
  /// or nested deeper than a configuration can need, leaves no values (so every lookup gives its
  /// default) and logs one warning saying what was wrong; returns false then.
  bool LoadFile(const std::filesystem::path& path);
  /// As `LoadFile`, from JSON text.
  bool LoadJson(std::string_view text);
  /// Sets or replaces one value.
  void Set(std::string_view key, nlohmann::json value);
  /// Removes every value; lookups give their defaults again.
  void Clear();
  /// True when some value is stored under `key`, of whatever type.
  bool Has(std::string_view key) const;

  bool GetBool(std::string_view key, bool defaultValue);
  /// Integers in the file count as numbers too.
  double GetDouble(std::string_view key, double defaultValue);
  /// A whole number in the 32-bit range, written with or without a fraction part ("20" or "20.0").
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
  std::string GetString(std::string_view key, std::string defaultValue);

  /// A configuration of a few dozen keys, some holding a JSON document as text, is kilobytes.
  static constexpr std::size_t kMaxBytes = 1u << 20;
  static constexpr int kMaxDepth = 32;

private:
  bool Parse(std::string_view text, std::string_view source);
  const nlohmann::json* Find(std::string_view key) const;
  void WarnWrongType(std::string_view key, const nlohmann::json& value, std::string_view expected);

  std::map<std::string, nlohmann::json, std::less<>> _values;
  // Keys whose wrong-typed value was reported already; forgotten when the value changes.
  std::set<std::string, std::less<>> _warned;
};

}  // namespace gb
