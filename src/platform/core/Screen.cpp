/*
 * Resizing discards any custom safe area, so call SetSafeArea after SetSize.
 */
#include "platform/core/Screen.h"

#include <algorithm>

namespace gb {

void Screen::SetSize(glm::ivec2 pixels) {
  _size = {std::max(pixels.x, 1), std::max(pixels.y, 1)};
  _safeMin = {0, 0};
  _safeMax = _size;
}

}  // namespace gb
