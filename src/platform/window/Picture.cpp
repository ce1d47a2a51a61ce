/*
 * Fits a centred picture of a given shape into a drawable and converts drawable pixels to picture
 * pixels, refusing or clamping points on the bars.
 */
#include "platform/window/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>

namespace gb {

bool PictureRect::Contains(glm::vec2 p) const {
  glm::vec2 low(origin), high(origin + size);
  return p.x >= low.x && p.y >= low.y && p.x <= high.x && p.y <= high.y;
}

PictureRect FitPicture(glm::ivec2 drawable, glm::ivec2 aspect) {
  if (drawable.x <= 0 || drawable.y <= 0 || aspect.x <= 0 || aspect.y <= 0) return {{0, 0}, drawable};
  // Cross-multiplied in 64 bits: which side is too long, without rounding.
  const std::int64_t wide = std::int64_t{drawable.x} * aspect.y, tall = std::int64_t{drawable.y} * aspect.x;
  // A 1920x1080 drawable with aspect 540x960 is too wide: 1080 * 540 / 960 = 607.5 rounds to 608,
  // so the origin is (656, 0). The minimum of 1 keeps an extreme shape from rounding to nothing.
  glm::ivec2 size = drawable;
  if (wide > tall)
    size.x = std::max(1, static_cast<int>(std::lround(static_cast<double>(drawable.y) * aspect.x / aspect.y)));
  else if (tall > wide)
    size.y = std::max(1, static_cast<int>(std::lround(static_cast<double>(drawable.x) * aspect.y / aspect.x)));
  return {(drawable - size) / 2, size};
}

std::optional<glm::vec2> OnPicture(const PictureRect& picture, glm::vec2 p) {
  if (!picture.Contains(p)) return std::nullopt;
  return p - glm::vec2(picture.origin);
}

glm::vec2 ClampToPicture(const PictureRect& picture, glm::vec2 p) {
  return glm::clamp(p - glm::vec2(picture.origin), glm::vec2(0), glm::vec2(picture.size));
}

}  // namespace gb
