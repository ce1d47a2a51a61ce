#include <gtest/gtest.h>

#include "platform/ui/TextLayout.h"

namespace gb {
namespace {

// Every character advances half the font size.
float HalfEm(const TextRun& run, float size) { return 0.5f * size * static_cast<float>(run.text.size()); }

TextLayout Place(const char* text, ScreenRect box, float size, bool autoSize, TextAlign align = TextAlign::Center,
                 TextVerticalAlign vertical = TextVerticalAlign::Middle, float minSize = 10) {
  return TextLayout::Place(ParseRichText(text, {1, 1, 1, 1}, size), box, size, minSize, autoSize, align, vertical,
                           HalfEm);
}

TEST(TextLayout, AutoSizeShrinksToFitButNotBelowTheMinimum) {
  const ScreenRect box{{0, 0}, {200, 100}};
  struct Case {
    const char* text;
    bool autoSize;
    float minSize;
    float size;
  } cases[] = {
      {"abcd", true, 10, 40},           // 80 wide at 40: fits, stays
      {"abcdefghijklmnopqrst", true, 10, 20},  // 20 chars: 400 wide at 40, half of it fits
      {"abcdefghijklmnopqrst", true, 30, 30},  // the minimum wins, the text overflows
      {"abcdefghijklmnopqrst", false, 10, 40},
      {"a\nb\nc", true, 10, 100.0f / 3.45f},   // three lines of 1.15: the height decides
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Place(c.text, box, 40, c.autoSize, TextAlign::Center, TextVerticalAlign::Middle, c.minSize).size,
                c.size, 1e-3f)
        << c.text;
}

TEST(TextLayout, LinesAlignOnTheirOwnAndRunsFollowEachOther) {
  const ScreenRect box{{100, 0}, {300, 100}};
  TextLayout right = Place("ab<b>cd</b>\nx", box, 20, false, TextAlign::Right, TextVerticalAlign::Top);
  ASSERT_EQ(right.runs.size(), 3u);
  EXPECT_FLOAT_EQ(right.runs[0].origin.x, 300 - 40);  // "ab" + "cd" end at the right edge
  EXPECT_FLOAT_EQ(right.runs[1].origin.x, 300 - 20);
  EXPECT_FLOAT_EQ(right.runs[2].origin.x, 300 - 10);  // the second line on its own
  EXPECT_FLOAT_EQ(right.runs[0].origin.y, 100 - 20);  // top line's baseline one size below the top
  EXPECT_FLOAT_EQ(right.runs[2].origin.y, 100 - 23 - 20);

  TextLayout left = Place("<size=50%><sprite=0></size>ab", box, 20, false, TextAlign::Left,
                          TextVerticalAlign::Bottom);
  ASSERT_EQ(left.runs.size(), 2u);
  EXPECT_FLOAT_EQ(left.runs[0].width, 10);  // a sprite is square at its size
  EXPECT_FLOAT_EQ(left.runs[1].origin.x, 110);
  EXPECT_FLOAT_EQ(left.runs[1].origin.y, 0 + 23 - 20);  // the bottom line sits on the box's floor
}

}  // namespace
}  // namespace gb
