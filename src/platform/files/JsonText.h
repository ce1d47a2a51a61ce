#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gb {

/// A JSON text parsed without exceptions, or why it could not be.
template <typename Json>
struct JsonTextResult {
  Json value;
  /// The parser's text ("[json.exception.parse_error.101] parse error at line 1, column 9: ...",
  /// "[json.exception.out_of_range.406] number overflow parsing '1e999'") or "nested deeper than
  /// 16 levels"; empty on success. WithoutLibraryId shortens it for people fixing a file.
  std::string error;

  explicit operator bool() const { return error.empty(); }
};

namespace detail {
struct TooDeep {};
}  // namespace detail

/// The parser's text without its bracketed id, which means nothing to someone fixing the file.
std::string WithoutLibraryId(const std::string& error);

/// Whether `text` opens an array or object inside `maxDepth` others, counting brackets outside
/// strings. On the part of a text that is valid JSON this is the parser's own nesting, so a text
/// for which it is false never reaches that depth while being parsed.
bool OpensDeeperThan(std::string_view text, int maxDepth);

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
    // The parser that watches the depth walks a whole array again each time one of its objects
    // ends, which makes a scene of ten thousand objects take seconds; the plain parser is
    // linear, and a text that never nests too deep needs no watching.
    if (OpensDeeperThan(text, maxDepth)) result.value = Json::parse(text, limitDepth);
    else result.value = Json::parse(text);
  } catch (const detail::TooDeep&) {
    result.value = Json();
    result.error = "nested deeper than " + std::to_string(maxDepth) + " levels";
  } catch (const nlohmann::json::exception& e) {
    // Numbers too large for a double come back as out_of_range, not as parse errors.
    result.value = Json();
    result.error = e.what();
  }
  return result;
}

}  // namespace gb
