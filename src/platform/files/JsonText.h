#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gb {

/// A JSON text parsed without exceptions, or why it could not be.
template <typename Json>
struct JsonTextResult {
  Json value;
  /// "syntax error while parsing value - invalid literal; last read: 'x'", "number overflow
  /// parsing '1e999'", "nested deeper than 16 levels"; empty on success.
  std::string error;

  explicit operator bool() const { return error.empty(); }
};

namespace detail {
struct TooDeep {};
std::string JsonErrorText(const nlohmann::json::exception& e);
}  // namespace detail

/// Parses `text` as one JSON value nested at most `maxDepth` arrays and objects deep. Files from
/// outside may nest far deeper than any reader needs, and every recursive walk over such a value
/// (printing it, comparing it) would run out of stack; they are refused while parsing.
template <typename Json = nlohmann::json>
JsonTextResult<Json> ParseJsonText(std::string_view text, int maxDepth) {
  JsonTextResult<Json> result;
  auto limitDepth = [maxDepth](int depth, typename Json::parse_event_t event, Json&) {
    if (depth >= maxDepth &&
        (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
      throw detail::TooDeep{};
    return true;
  };
  try {
    result.value = Json::parse(text, limitDepth);
  } catch (const detail::TooDeep&) {
    result.value = Json();
    result.error = "nested deeper than " + std::to_string(maxDepth) + " levels";
  } catch (const nlohmann::json::exception& e) {
    // Numbers too large for a double come back as out_of_range, not as parse errors.
    result.value = Json();
    result.error = detail::JsonErrorText(e);
  }
  return result;
}

}  // namespace gb
