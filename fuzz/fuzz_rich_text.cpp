// Interface rich text: the runs' text is the input with exactly the well-formed tags taken out
// (worked out here from the tag grammar, independently of the parser), each sprite tag becomes a
// sprite run where it stood, nesting deeper than the cap is kept as text, and neighbouring runs
// never share a look.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/ui/RichText.h"

namespace gluebound {
namespace {

// Has to agree with the parser's own cap: the 65th nested tag of a kind is expected to stay in the
// text.
constexpr std::size_t kCap = 64;
constexpr float kBaseSize = 32;

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Takes a listed lower-case name, or # with six or eight hex digits, either of them in double
// quotes or bare. "#ff8800" passes and "#fff" does not. The length test before unquoting keeps a
// single quote mark from counting as both ends.
bool IsColor(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  for (std::string_view name : {"white", "black", "red", "green", "blue", "yellow", "orange", "purple"})
    if (v == name) return true;
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
  for (char c : v.substr(1))
    if (!IsHex(c)) return false;
  return true;
}

// The number must use up the whole value: "150%" is read as 150, while "12px" stops at the p and
// is refused. A lone "%" leaves nothing to parse and fails too.
bool IsSize(std::string_view v) {
  bool percent = !v.empty() && v.back() == '%';
  if (percent) v.remove_suffix(1);
  float value = 0;
  auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
  return error == std::errc() && end == v.data() + v.size() && std::isfinite(value) && value >= 0 && value <= 10000;
}

// "-1" parses but is refused by the sign test; "3x" leaves a character over, and a number too
// large for int sets the error.
bool IsSpriteIndex(std::string_view v) {
  int index = 0;
  auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), index);
  return error == std::errc() && end == v.data() + v.size() && index >= 0;
}

// Filled once from the source by Visible and once from the parser's runs, then compared. Offsets
// count shown characters, not source ones: "ab<sprite=1>c" gives "abc" with a sprite at 2.
struct Expected {
  std::string text;
  std::vector<std::size_t> spritesAt;  // offsets into `text`
};

// What the reader should show of `s`, tracking how deep each kind of tag is open.
Expected Visible(std::string_view s) {
  Expected out;
  // Counters are enough because each kind closes on its own, so tags may overlap: in
  // "<b><size=3></b></size>" all four are removed.
  std::size_t bold = 0, colors = 0, sizes = 0;
  // A refused open or close returns false and leaves the depth alone, which keeps that tag as
  // text.
  auto open = [](std::size_t& depth) { return depth < kCap ? (++depth, true) : false; };
  auto close = [](std::size_t& depth) { return depth > 0 ? (--depth, true) : false; };
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      // Another '<' also ends the scan, so in "<b<b>" the first "<b" stays as text and the second
      // one is still read as a tag.
      std::size_t end = i + 1;
      while (end < s.size() && s[end] != '>' && s[end] != '<') ++end;
      if (end < s.size() && s[end] == '>') {
        std::string_view tag = s.substr(i + 1, end - i - 1);
        bool removed = false;
        if (tag == "b") removed = open(bold);
        else if (tag == "/b") removed = close(bold);
        else if (tag == "/color") removed = close(colors);
        else if (tag == "/size") removed = close(sizes);
        else if (tag.starts_with("color=")) removed = IsColor(tag.substr(6)) && open(colors);
        else if (tag.starts_with("size=")) removed = IsSize(tag.substr(5)) && open(sizes);
        else if ((tag.starts_with("sprite index=") && IsSpriteIndex(tag.substr(13))) ||
                 (tag.starts_with("sprite=") && IsSpriteIndex(tag.substr(7)))) {
          out.spritesAt.push_back(out.text.size());
          removed = true;
        }
        if (removed) {
          i = end + 1;
          continue;
        }
      }
    }
    // Also reached by the '<' of a tag that was kept. Only that one character is consumed, and the
    // rest of the tag follows as ordinary text.
    out.text.push_back(s[i]);
    ++i;
  }
  return out;
}

}  // namespace
}  // namespace gluebound

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  const std::string_view source = fuzz::Text(data, size);
  const gb::Color base{0.25f, 0.5f, 0.75f, 1};
  const std::vector<gb::TextRun> runs = gb::ParseRichText(source, base, kBaseSize);

  Expected shown;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const gb::TextRun& run = runs[i];
    fuzz::Require(std::isfinite(run.sizeScale) && run.sizeScale >= 0, "a run's size is finite", run.text);
    if (run.sprite >= 0) {
      fuzz::Require(run.text.empty(), "a sprite run has no text");
      // The text gathered so far gives the same kind of offset that Visible records.
      shown.spritesAt.push_back(shown.text.size());
      continue;
    }
    fuzz::Require(!run.text.empty(), "a text run has text");
    if (i > 0) {
      const gb::TextRun& last = runs[i - 1];
      // A sprite run before this one excuses an equal look, since the sprite keeps the two texts
      // apart.
      fuzz::Require(last.sprite >= 0 || last.color != run.color || last.bold != run.bold ||
                        last.sizeScale != run.sizeScale,
                    "neighbouring runs with one look are merged", run.text);
    }
    shown.text += run.text;
  }
  const Expected expected = Visible(source);
  fuzz::Require(shown.text == expected.text, "the shown text is the input without its well-formed tags",
                shown.text + "\n---\n" + expected.text);
  // Compared after the text, so that the offsets on both sides refer to the same string.
  fuzz::Require(shown.spritesAt == expected.spritesAt, "each sprite tag shows where it stood", source);
  return 0;
}
