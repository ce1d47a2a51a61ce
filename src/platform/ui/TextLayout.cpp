/*
 * Breaks runs into lines, measures the block, shrinks it if asked, then positions each run.
 * `Extent` and the placing loop share the same width and height helpers, so the block that is
 * aligned is the block that is drawn. Placement works downwards from the box's top edge, while y
 * grows upwards. Text too big for the box is neither wrapped nor cut.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

namespace gb {
namespace {

constexpr float kLineSpacing = 1.15f;

using Line = std::vector<TextRun>;

// There is at least one line, even without runs. "a\n\nb" gives three lines, the middle one empty:
// empty pieces are dropped, but their line break still counts.
std::vector<Line> SplitLines(const std::vector<TextRun>& runs) {
  std::vector<Line> lines(1);
  for (const TextRun& run : runs) {
    if (run.sprite >= 0) {
      lines.back().push_back(run);
      continue;
    }
    std::string_view rest = run.text;
    while (true) {
      std::size_t cut = rest.find('\n');
      TextRun piece = run;
      piece.text = std::string(rest.substr(0, cut));
      if (!piece.text.empty()) lines.back().push_back(std::move(piece));
      if (cut == std::string_view::npos) break;
      lines.emplace_back();
      rest = rest.substr(cut + 1);
    }
  }
  return lines;
}

float RunWidth(const TextRun& run, float size, const TextLayout::Measure& measure) {
  float s = size * run.sizeScale;
  // A sprite is as wide as its font size, so `measure` is called for text only.
  return run.sprite >= 0 ? s : measure(run, s);
}

float LineWidth(const Line& line, float size, const TextLayout::Measure& measure) {
  float w = 0;
  for (const TextRun& run : line) w += RunWidth(run, size, measure);
  return w;
}

float LineHeight(const Line& line, float size) {
  // Starting from the base size gives an empty line its height and keeps small text from
  // tightening the spacing.
  float h = size;
  for (const TextRun& run : line) h = std::max(h, size * run.sizeScale);
  return h * kLineSpacing;
}

glm::vec2 Extent(const std::vector<Line>& lines, float size, const TextLayout::Measure& measure) {
  glm::vec2 extent{0.0f};
  for (const Line& line : lines) {
    extent.x = std::max(extent.x, LineWidth(line, size, measure));
    extent.y += LineHeight(line, size);
  }
  return extent;
}

}  // namespace

TextLayout TextLayout::Place(const std::vector<TextRun>& runs, const ScreenRect& box, float size, float minSize,
                             bool autoSize, TextAlign align, TextVerticalAlign verticalAlign, const Measure& measure) {
  std::vector<Line> lines = SplitLines(runs);
  glm::vec2 boxSize = box.size();
  TextLayout out;
  out.size = std::max(size, 0.0f);
  out.extent = Extent(lines, out.size, measure);
  if (autoSize && out.extent.x > 0 && out.extent.y > 0 &&
      (out.extent.x > boxSize.x || out.extent.y > boxSize.y)) {
    // Width and height both scale with the size, so one division finds the fitting size.
    float fit = std::min(boxSize.x / out.extent.x, boxSize.y / out.extent.y);
    // Size 48 with a fit of 0.5 gives 24, or 30 when `minSize` is 30. The inner min keeps a
    // `minSize` above the requested size from enlarging the text.
    out.size = std::max(out.size * fit, std::min(minSize, out.size));
    out.extent = Extent(lines, out.size, measure);
  }

  float top = box.max.y;  // lines go downwards from the top
  // With a block taller than its box the difference is negative, so it spills equally over the top
  // and bottom.
  if (verticalAlign == TextVerticalAlign::Middle) top -= (boxSize.y - out.extent.y) * 0.5f;
  else if (verticalAlign == TextVerticalAlign::Bottom) top -= boxSize.y - out.extent.y;
  for (const Line& line : lines) {
    float lineHeight = LineHeight(line, out.size);
    float lineWidth = LineWidth(line, out.size, measure);
    float x = box.min.x;
    if (align == TextAlign::Center) x += (boxSize.x - lineWidth) * 0.5f;
    else if (align == TextAlign::Right) x += boxSize.x - lineWidth;
    // At size 48 a line is 55.2 high and the baseline lies 48 below its top.
    float baseline = top - lineHeight / kLineSpacing;  // runs of every size share the line's bottom
    for (const TextRun& run : line) {
      float width = RunWidth(run, out.size, measure);
      out.runs.push_back({run, {x, baseline}, out.size * run.sizeScale, width});
      x += width;
    }
    top -= lineHeight;
  }
  return out;
}

}  // namespace gb
