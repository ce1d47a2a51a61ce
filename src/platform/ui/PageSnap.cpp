/*
 * Chooses a pager's resting page from the release speed or, without a flick, from the rounded
 * offset.
 */
#include "platform/ui/PageSnap.h"

#include <algorithm>
#include <cmath>

namespace gb {

int SnapPage(float offset, float pageWidth, int pageCount, int startPage, float velocity, float flickSpeed) {
  if (pageCount <= 0 || !(pageWidth > 0) || !std::isfinite(offset)) return 0;
  int last = pageCount - 1;
  int page;
  if (std::isfinite(velocity) && std::abs(velocity) > flickSpeed) {
    page = std::clamp(startPage, 0, last) + (velocity > 0 ? 1 : -1);
  } else {
    // Clamping before rounding keeps a huge quotient within int range.
    page = static_cast<int>(std::lround(std::clamp(offset / pageWidth, 0.0f, static_cast<float>(last))));
  }
  return std::clamp(page, 0, last);
}

}  // namespace gb
