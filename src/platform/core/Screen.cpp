/*
 * Clamps the screen size and derives the safe area from it; SetSize discards any earlier inset, so
 * InsetSafeArea must follow it.
 */
#include "platform/core/Screen.h"

#include <algorithm>

namespace gb {

void Screen::SetSize(glm::ivec2 pixels) {
  _size = {std::max(pixels.x, 1), std::max(pixels.y, 1)};
  _safeMin = {0, 0};
  _safeMax = _size;
}

void Screen::InsetSafeArea(float pixels) {
  // The negated test also turns away NaN.
  if (!(pixels > 0)) return;
  float inset = std::min(pixels, static_cast<float>(_size.y) * 0.5f);
  SetSafeArea({0, inset}, {static_cast<float>(_size.x), static_cast<float>(_size.y) - inset});
}

}  // namespace gb
