#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/RichText.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiText.h"

namespace gb {

/// A run placed on the screen: its left end on the baseline, in screen pixels (origin bottom left).
struct PlacedRun {
  TextRun run;
  glm::vec2 origin{0.0f};
  float size = 0.0f;   ///< font size in pixels of this run (its scale applied)
  float width = 0.0f;
};

/// Places rich-text runs in a box: lines at "\n", each line aligned on its own, the block aligned
/// vertically, line height 1.15 times the line's largest size. `measure(run, size)` is the width
/// of a text run at a font size in pixels (the draw pass asks the font; tests a fixed advance);
/// inline sprites are square. With `autoSize` the size shrinks, no lower than `minSize`, until the
/// block fits the box. Sizes are pixels.
struct TextLayout {
  using Measure = std::function<float(const TextRun& run, float size)>;

  std::vector<PlacedRun> runs;
  float size = 0.0f;  ///< the font size used, after any auto-size
  glm::vec2 extent{0.0f};

  static TextLayout Place(const std::vector<TextRun>& runs, const ScreenRect& box, float size, float minSize,
                          bool autoSize, TextAlign align, TextVerticalAlign verticalAlign, const Measure& measure);
};

}  // namespace gb
