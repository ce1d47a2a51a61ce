#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace gb {

/// A JSON text parsed without exceptions, or why it could not be.
template <typename Json>
struct JsonTextResult {
  Json value;
  /// What is wrong, for people fixing the file: "syntax error at line 3, column 17 in objects[0]:
  /// unexpected '}'; expected string literal", "levels[9]: the number 1e999 is out of range
  /// (line 1, column 38)", "nested deeper than 16 levels"; empty on success.
  std::string error;

  explicit operator bool() const { return error.empty(); }
};

/// The parser's text without its bracketed id, which means nothing to someone fixing the file.
/// (ParseJsonText's messages carry none.)
std::string WithoutLibraryId(const std::string& error);

/// Whether `text` opens an array or object inside `maxDepth` others, counting brackets outside
/// strings. On the part of a text that is valid JSON this is the parser's own nesting.
bool OpensDeeperThan(std::string_view text, int maxDepth);

namespace detail {

/// Where the parser is: the keys and indexes leading to the value being read.
class JsonPath {
public:
  void Enter(bool array) { _steps.push_back({array, {}, 0}); }
  void Leave() {
    _steps.pop_back();
    ValueDone();
  }
  void Key(const std::string& key) { _steps.back().key = key; }
  void ValueDone() {
    if (!_steps.empty() && _steps.back().array) ++_steps.back().index;
  }
  std::size_t depth() const { return _steps.size(); }
  /// "objects[2].transform.position"; empty at the top.
  std::string Text() const;

private:
  struct Step {
    bool array;
    std::string key;
    std::size_t index;
  };
  std::vector<Step> _steps;
};

/// The refusal of a text, in the game's words, from what the parser reported: its error id, the
/// byte offset it stopped at, the token it last read and its own message.
std::string JsonRefusal(std::string_view text, const JsonPath& path, int id, std::size_t position,
                        const std::string& lastToken, const std::string& parserMessage);

/// Builds the value as the library's own parser does, keeping the path to the value being read
/// and refusing nesting past the cap, so that a refusal can say where it is.
template <typename Json>
class TracingBuilder {
public:
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  TracingBuilder(Json& root, std::string_view text, int maxDepth) : _dom(root, false), _text(text), _maxDepth(maxDepth) {}

  bool null() { return Value(_dom.null()); }
  bool boolean(bool v) { return Value(_dom.boolean(v)); }
  bool number_integer(typename Json::number_integer_t v) { return Value(_dom.number_integer(v)); }
  bool number_unsigned(typename Json::number_unsigned_t v) { return Value(_dom.number_unsigned(v)); }
  bool number_float(typename Json::number_float_t v, const string_t& s) { return Value(_dom.number_float(v, s)); }
  bool string(string_t& v) { return Value(_dom.string(v)); }
  bool binary(binary_t& v) { return Value(_dom.binary(v)); }
  bool start_object(std::size_t n) { return Open(false) && _dom.start_object(n); }
  bool key(string_t& k) {
    _path.Key(k);
    return _dom.key(k);
  }
  bool end_object() {
    _path.Leave();
    return _dom.end_object();
  }
  bool start_array(std::size_t n) { return Open(true) && _dom.start_array(n); }
  bool end_array() {
    _path.Leave();
    return _dom.end_array();
  }
  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& e) {
    if (_error.empty()) _error = JsonRefusal(_text, _path, e.id, position, lastToken, e.what());
    return false;
  }

  const std::string& error() const { return _error; }

private:
  bool Value(bool ok) {
    _path.ValueDone();
    return ok;
  }
  bool Open(bool array) {
    if (static_cast<int>(_path.depth()) >= _maxDepth) {
      _error = "nested deeper than " + std::to_string(_maxDepth) + " levels";
      return false;
    }
    _path.Enter(array);
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<Json> _dom;
  std::string_view _text;
  int _maxDepth;
  JsonPath _path;
  std::string _error;
};

}  // namespace detail

/// Parses `text` as one JSON value nested at most `maxDepth` arrays and objects deep. Files from
/// outside may nest far deeper than any reader needs, and every recursive walk over such a value
/// (printing it, comparing it) would run out of stack; they are refused while parsing. One pass,
/// linear in the text.
template <typename Json = nlohmann::json>
JsonTextResult<Json> ParseJsonText(std::string_view text, int maxDepth) {
  JsonTextResult<Json> result;
  detail::TracingBuilder<Json> builder(result.value, text, maxDepth);
  const bool parsed = Json::sax_parse(text, &builder);
  if (!parsed || !builder.error().empty()) {
    result.value = Json();
    result.error = builder.error().empty() ? "is not a JSON value" : builder.error();
  }
  return result;
}

}  // namespace gb
