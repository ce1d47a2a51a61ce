#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/ui/RichText.h"

namespace gb {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

/// Runs written compactly: text, or "[sprite N]", with "*" for bold, "@s" for a size scale other
/// than 1 and "#rrggbb" for a colour other than white.
std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs) {
    if (!out.empty()) out += " | ";
    out += r.sprite >= 0 ? "[sprite " + std::to_string(r.sprite) + "]" : r.text;
    if (r.bold) out += "*";
    if (r.sizeScale != 1.0f) out += "@" + std::to_string(static_cast<int>(r.sizeScale * 100 + 0.5f));
    if (!(r.color == kWhite)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<int>(r.color.r * 255 + 0.5f),
                    static_cast<int>(r.color.g * 255 + 0.5f), static_cast<int>(r.color.b * 255 + 0.5f));
      out += hex;
    }
  }
  return out;
}

TEST(RichText, TagsNestAndCloseInnermostFirst) {
  struct Case {
    const char* source;
    const char* runs;
  } cases[] = {
      {"plain", "plain"},
      {"<size=75%><sprite index=0> <size=100%>120", "[sprite 0]@75 |  @75 | 120"},
      {"<color=#3399ff><b>[Analytics]: </b>done</color>", "[Analytics]: *#3399ff | done#3399ff"},
      {"<b>a<color=red>b<size=50%>c</size>d</color>e</b>f", "a* | b*#ff0000 | c*@50#ff0000 | d*#ff0000 | e* | f"},
      {"<size=24>half</size>", "half@50"},  // absolute sizes are against the 48-unit base
      {"<color=#FF000080>x", "x#ff0000"},   // an unclosed tag runs to the end
      {"a<sprite=2>b", "a | [sprite 2] | b"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.source, kWhite, 48)), c.runs) << c.source;
}

TEST(RichText, MalformedTagsStayAsText) {
  struct Case {
    const char* source;
    const char* runs;
  } cases[] = {
      {"a < b", "a < b"},
      {"<b", "<b"},
      {"</b>x", "</b>x"},                    // nothing open to close
      {"<color=#12345>x</color>", "<color=#12345>x</color>"},  // five digits
      {"<color=#gg0000>x", "<color=#gg0000>x"},
      {"<size=-5>x", "<size=-5>x"},
      {"<size=abc%>x", "<size=abc%>x"},
      {"<sprite index=-1>", "<sprite index=-1>"},
      {"<sprite index=99999999999999>", "<sprite index=99999999999999>"},
      {"<i>x</i>", "<i>x</i>"},               // a tag the interface does not use
      {"<<b>x", "< | x*"},
      {"<b>x</color>", "x</color>*"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.source, kWhite, 48)), c.runs) << c.source;
}

TEST(RichText, DeepNestingIsCappedInsteadOfGrowingWithoutBound) {
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += "<b>";
  deep += "x";
  std::vector<TextRun> runs = ParseRichText(deep, kWhite);
  ASSERT_FALSE(runs.empty());
  EXPECT_TRUE(runs.back().bold);
  EXPECT_NE(runs.back().text.find("<b>"), std::string::npos);  // the excess shows as text
}

}  // namespace
}  // namespace gb
