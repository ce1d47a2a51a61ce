#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/ScreenRect.h"

namespace gb {

/// Where a rectangle sits inside its parent. Anchors are fractions of the parent (0..1, min and
/// max apart stretch it); the pivot is a fraction of the rectangle itself; `anchoredPosition` is
/// the pivot's offset from the anchors' reference point and `sizeDelta` what the rectangle adds to
/// the anchors' span, both in canvas units (pixels of the 1080 x 1920 reference screen).
struct RectLayout {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  /// The rectangle in screen pixels inside `parent`, with canvas units `scale` pixels wide.
  /// A negative size (offsets wider than the anchors) collapses to zero at the pivot.
  ScreenRect Resolve(const ScreenRect& parent, float scale) const;
};

/// Pixels per canvas unit for a screen of `screen` pixels and a canvas designed for `reference`:
/// `match` 0 follows the width, 1 the height, between blends the two logarithmically (a screen
/// twice as wide and half as tall keeps scale 1 at 0.5). Degenerate sizes give 1.
float CanvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);

}  // namespace gb
