#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/ScreenRect.h"

namespace gb {

/// How a filled image shows a part of itself (a progress bar, a health bar, a radial timer).
enum class FillMethod {
  Horizontal,  ///< from the left edge (or the right, with `fromEnd`) towards the other
  Radial360,   ///< clockwise from the top (counter-clockwise with `fromEnd`) around the centre
};

/// The visible part of `rect` at `amount` (clamped to 0..1; NaN counts as 0) as a convex
/// polygon in screen pixels, counter-clockwise for horizontal fills and as a fan around the centre
/// for radial ones (first point the centre). Empty when nothing shows. Radial angles are measured
/// in the rectangle's own unit square, so a quarter fill covers a quarter of any rectangle.
std::vector<glm::vec2> FilledPolygon(const ScreenRect& rect, FillMethod method, float amount, bool fromEnd = false);

/// The area of a simple polygon (the shoelace formula), for checking fills.
float PolygonArea(const std::vector<glm::vec2>& polygon);

}  // namespace gb
