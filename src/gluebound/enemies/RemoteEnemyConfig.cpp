/*
 * Turns the tuning text into rules, and answers which rule fits a level and what speed it gives.
 * Read turns away blank and oversized text, has the rest parsed as JSON and passes it to Parse,
 * whose helpers throw through Refuse at the first bad value. Read catches that and returns the
 * message, so a caller gets a complete configuration or none.
 */
#include "gluebound/enemies/RemoteEnemyConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/files/JsonText.h"
#include "platform/reflect/FieldCodec.h"

namespace gluebound {

namespace {

using nlohmann::json;

[[noreturn]] void Refuse(const std::string& key, const std::string& what) { throw std::runtime_error(key + " " + what); }

// The prefix brings its own dot: "data[1]." and "tapes" make "data[1].tapes" in the message. The
// result refers into the object, which must outlive it.
const json& Member(const json& object, const std::string& where, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) Refuse(where + key, "is missing");
  return *it;
}

double Number(const json& v, const std::string& key) {
  if (!v.is_number()) Refuse(key, "= " + gb::detail::JsonKind(v) + " is not a number");
  const double d = v.get<double>();
  // Finite factors matter to Speed: zero times infinity is NaN, which std::clamp would let
  // through.
  if (!std::isfinite(d)) Refuse(key, "= " + gb::detail::JsonKind(v) + " is not a finite number");
  return d;
}

// A JSON number with a whole value, of any size, saturated into `lo`..`hi` (20 and 20.0 count
// alike, as everywhere the game reads an integer).
std::int64_t Integer(const json& v, const std::string& key, std::int64_t lo, std::int64_t hi) {
  // The parser reads every whole number from 0 up as unsigned.
  if (v.is_number_unsigned()) {
    const std::uint64_t u = v.get<std::uint64_t>();
    // Compared as unsigned, so that values above the signed range do not turn negative: 2^40 with
    // a limit of 8 gives 8. This needs a limit that is not negative.
    if (u >= static_cast<std::uint64_t>(hi)) return hi;
    return std::max<std::int64_t>(static_cast<std::int64_t>(u), lo);
  }
  if (v.is_number_integer()) return std::clamp<std::int64_t>(v.get<std::int64_t>(), lo, hi);
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::trunc(d) != d) Refuse(key, "= " + gb::detail::JsonKind(v) + " is not an integer");
    // The limits are tested before the cast, since casting a double outside the target range is
    // undefined. The largest 64-bit integer rounds up to 2^63 as a double, and the test for "at
    // least" catches that value too.
    if (d <= static_cast<double>(lo)) return lo;
    if (d >= static_cast<double>(hi)) return hi;
    return static_cast<std::int64_t>(d);
  }
  Refuse(key, "= " + gb::detail::JsonKind(v) + " is not an integer");
}

// Stops at the first refusal, checking data and speedAbs before the single rules. An empty data
// array is accepted and gives a configuration that matches no level.
RemoteEnemyConfig Parse(const json& doc) {
  if (!doc.is_object()) Refuse("the text", "is not a JSON object but " + gb::detail::JsonKind(doc));
  RemoteEnemyConfig out;
  const json& data = Member(doc, "", "data");
  if (!data.is_array()) Refuse("data", "= " + gb::detail::JsonKind(data) + " is not an array");
  out.speedAbs = Number(Member(doc, "", "speedAbs"), "speedAbs");
  out.data.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    const std::string at = "data[" + std::to_string(i) + "]";
    const json& entry = data[i];
    if (!entry.is_object()) Refuse(at, "= " + gb::detail::JsonKind(entry) + " is not an object");
    RemoteEnemyConfigLevel rule;
    const json& levels = Member(entry, at + ".", "levels");
    if (!levels.is_array()) Refuse(at + ".levels", "= " + gb::detail::JsonKind(levels) + " is not an array");
    rule.levels.reserve(levels.size());
    // Levels keep their full 64 bits. Narrowed to 32, a level such as 2^32 + 3 could wrap round to
    // 3 and match a real one.
    constexpr auto kLow = std::numeric_limits<std::int64_t>::min();
    constexpr auto kHigh = std::numeric_limits<std::int64_t>::max();
    for (std::size_t k = 0; k < levels.size(); ++k)
      rule.levels.push_back(Integer(levels[k], at + ".levels[" + std::to_string(k) + "]", kLow, kHigh));
    rule.tapes = static_cast<int>(
        Integer(Member(entry, at + ".", "tapes"), at + ".tapes", RemoteEnemyConfig::kMinTapes, RemoteEnemyConfig::kMaxTapes));
    rule.speedMul = Number(Member(entry, at + ".", "speedMul"), at + ".speedMul");
    out.data.push_back(std::move(rule));
  }
  return out;
}

// The refusal goes to the log as one line: the parser quotes what it stopped at, which may
// hold line breaks and other control characters of the text.
std::string OneLine(const std::string& message) {
  std::string out;
  out.reserve(message.size());
  // Bytes of multi-byte characters are negative where char is signed; without the unsigned cast
  // below they would count as control characters and become question marks.
  for (const char c : message) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) out += '?';
    else out += c;
  }
  return out;
}

}  // namespace

// With rules for [1, 2] and then [-1], level 2 gets the first and level 7 the second; a -1 rule
// placed first would hide all those after it. The pointer leads into data and holds only until
// that changes.
const RemoteEnemyConfigLevel* RemoteEnemyConfig::Match(int level) const {
  for (const RemoteEnemyConfigLevel& rule : data)
    for (const std::int64_t l : rule.levels)
      if (l == -1 || l == level) return &rule;
  return nullptr;
}

float RemoteEnemyConfig::Speed(const RemoteEnemyConfigLevel& rule) const {
  // Two finite factors may still overflow to infinity, which the clamp takes to the top.
  const double product = speedAbs * rule.speedMul;
  // Clamped as a double and narrowed afterwards: 2 x 1.5 gives 3, while a negative factor ends at
  // 0.01.
  return static_cast<float>(std::clamp(product, static_cast<double>(kMinSpeed), static_cast<double>(kMaxSpeed)));
}

// Needs finite numbers: JSON has no infinity, and the library writes null for it, which Read
// refuses.
std::string RemoteEnemyConfig::ToText() const {
  json rules = json::array();
  for (const RemoteEnemyConfigLevel& rule : data)
    rules.push_back({{"levels", rule.levels}, {"tapes", rule.tapes}, {"speedMul", rule.speedMul}});
  return json{{"data", std::move(rules)}, {"speedAbs", speedAbs}}.dump();
}

bool EnemyConfigReader::IsEmpty(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return true;
  const auto last = text.find_last_not_of(" \t\r\n");
  // Blanks inside the braces do not count as empty: "{ }" goes on to Parse and is refused for its
  // missing data.
  return text.substr(first, last - first + 1) == "{}";
}

EnemyConfigReader::Result EnemyConfigReader::Read(std::string_view text) {
  Result result;
  // Neither config nor error is set here, which lets a caller tell "no tuning" from a refusal.
  if (IsEmpty(text)) return result;
  if (text.size() > kMaxTextBytes) {
    result.error = "the text is larger than " + std::to_string(kMaxTextBytes >> 20) + " MiB";
    return result;
  }
  gb::JsonTextResult<json> parsed = gb::ParseJsonText(text, kMaxDepth);
  if (!parsed) {
    result.error = OneLine(parsed.error);
    return result;
  }
  try {
    // Assigned only once Parse has returned, so a throw leaves config unset.
    result.config = Parse(parsed.value);
  } catch (const std::exception& e) {
    result.error = OneLine(e.what());
  }
  return result;
}

}  // namespace gluebound
