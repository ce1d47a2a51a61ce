/*
 * Turns anchored layouts into pixel rectangles and computes a canvas's pixels-per-unit scale.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace gb {

ScreenRect RectLayout::Resolve(const ScreenRect& parent, float scale) const {
  glm::vec2 span = parent.size();
  glm::vec2 anchorLow = parent.min + anchorMin * span;
  glm::vec2 anchorHigh = parent.min + anchorMax * span;
  glm::vec2 size = glm::max(anchorHigh - anchorLow + sizeDelta * scale, glm::vec2(0.0f));
  // In a parent 1000 wide, the default layout at scale 2 is 200 wide with its pivot at 500, so it
  // spans 400 to 600.
  glm::vec2 pivotPoint = glm::mix(anchorLow, anchorHigh, pivot) + anchoredPosition * scale;
  ScreenRect rect;
  rect.min = pivotPoint - pivot * size;
  rect.max = rect.min + size;
  return rect;
}

float CanvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
  // Written as a negated test so that NaN sizes also give 1.
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
  float m = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

}  // namespace gb
