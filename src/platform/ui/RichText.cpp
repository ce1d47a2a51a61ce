/*
 * Turns a marked-up string into a flat list of styled runs in one left-to-right pass. The parser
 * keeps a separate stack for colour, boldness and size; an accepted tag changes a stack or emits a
 * sprite, and each piece of text is stamped with whatever the stacks hold at that moment. Tag
 * handlers report failure without touching the stacks, and the scanner then emits the same
 * characters as text. Tags left open at the end of the input need no closing.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/FloatChars.h"

namespace gb {
namespace {

// Deeper nesting than this is treated as malformed: no interface line needs it, and a hostile
// string of a million "<b>" must not grow the stacks without bound.
constexpr std::size_t kMaxDepth = 64;

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view v) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNamed[] = {
      {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}},     {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
  };
  // One pair of double quotes is dropped, so "red" in quotes equals red; the size test keeps a
  // lone quote from counting as both ends.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  for (const Named& n : kNamed)
    if (v == n.name) return n.color;
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
  // Alpha starts at 1 and is overwritten only by the nine-character form: #FF8000 gives 1, about
  // 0.502, 0 and alpha 1.
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
    auto high = HexDigit(v[1 + i * 2]);
    auto low = HexDigit(v[2 + i * 2]);
    if (!high || !low) return std::nullopt;
    channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseNumber(std::string_view v) {
  float value = 0;
  auto [end, error] = FromChars(v.data(), v.data() + v.size(), value);
  // The whole view must be consumed, so "12px" fails, and infinities and NaN are refused before
  // ParseSize compares ranges.
  if (error != std::errc() || end != v.data() + v.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// `<size=...>` as a scale of the base size: "75%" or an absolute size in canvas units.
std::optional<float> ParseSize(std::string_view v, float baseSize) {
  bool percent = !v.empty() && v.back() == '%';
  auto number = ParseNumber(percent ? v.substr(0, v.size() - 1) : v);
  if (!number || *number < 0 || *number > 10000) return std::nullopt;
  if (percent) return *number / 100.0f;
  // With a base size of 32, "40" gives 1.25. A base of zero or less has no ratio, so an absolute
  // size is refused while percentages still work.
  return baseSize > 0 ? *number / baseSize : std::optional<float>{};
}

std::optional<int> ParseSpriteIndex(std::string_view v) {
  int index = 0;
  auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), index);
  // from_chars accepts a minus sign, and a negative index would make the run read as text.
  if (error != std::errc() || end != v.data() + v.size() || index < 0) return std::nullopt;
  return index;
}

class Parser {
public:
  Parser(Color baseColor, float baseSize) : _baseColor(baseColor), _baseSize(baseSize) {}

  std::vector<TextRun> Run(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '<') {
        std::size_t close = s.find('>', i + 1);
        // A tag never holds another '<': "a < b <b>x" keeps the first one as text.
        std::size_t nextOpen = s.find('<', i + 1);
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
            ApplyTag(s.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Searching from i + 1 puts a rejected '<' into the text and guarantees progress on every
      // turn.
      std::size_t next = s.find('<', i + 1);
      if (next == std::string_view::npos) next = s.size();
      Append(s.substr(i, next - i));
      i = next;
    }
    // Moves the result out, so a Parser serves one call.
    return std::move(_runs);
  }

private:
  bool ApplyTag(std::string_view tag) {
    if (tag == "b") return Push(_bold, true);
    if (tag == "/b") return Pop(_bold);
    if (tag == "/color") return Pop(_colors);
    if (tag == "/size") return Pop(_sizes);
    if (tag.starts_with("color=")) {
      auto color = ParseColor(tag.substr(6));
      return color && Push(_colors, *color);
    }
    if (tag.starts_with("size=")) {
      auto size = ParseSize(tag.substr(5), _baseSize);
      return size && Push(_sizes, *size);
    }
    std::optional<int> sprite;
    if (tag.starts_with("sprite index=")) sprite = ParseSpriteIndex(tag.substr(13));
    else if (tag.starts_with("sprite=")) sprite = ParseSpriteIndex(tag.substr(7));
    if (!sprite) return false;
    TextRun run = Look();
    run.sprite = *sprite;
    _runs.push_back(run);
    return true;
  }

  template <typename T>
  bool Push(std::vector<T>& stack, T value) {
    if (stack.size() >= kMaxDepth) return false;
    stack.push_back(value);
    return true;
  }

  template <typename T>
  bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  // Only the innermost size counts: 50% inside 50% draws at 0.5, not 0.25, because each entry is
  // already relative to the base size.
  TextRun Look() const {
    TextRun run;
    run.color = _colors.empty() ? _baseColor : _colors.back();
    run.bold = !_bold.empty();
    run.sizeScale = _sizes.empty() ? 1.0f : _sizes.back();
    return run;
  }

  void Append(std::string_view text) {
    if (text.empty()) return;
    TextRun look = Look();
    if (!_runs.empty()) {
      TextRun& last = _runs.back();
      // A sprite run never takes text, even when its look matches. Merging also rejoins a rejected
      // tag with the words before it.
      if (last.sprite < 0 && last.color == look.color && last.bold == look.bold && last.sizeScale == look.sizeScale) {
        last.text.append(text);
        return;
      }
    }
    look.text = std::string(text);
    _runs.push_back(std::move(look));
  }

  Color _baseColor;
  float _baseSize;
  std::vector<TextRun> _runs;
  std::vector<Color> _colors;
  // Only the depth matters here: text is bold while any entry remains.
  std::vector<bool> _bold;
  std::vector<float> _sizes;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view source, Color baseColor, float baseSize) {
  return Parser(baseColor, baseSize).Run(source);
}

}  // namespace gb
