#include "platform/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace {

constexpr float kTwoPi = 6.28318530718f;

/// The point of the unit square's boundary (centre 0.5, 0.5) seen from the centre at `angle`
/// radians clockwise from straight up.
glm::vec2 SquareBoundary(float angle) {
  glm::vec2 direction{std::sin(angle), std::cos(angle)};
  float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
  return glm::vec2(0.5f) + direction * reach;
}

}  // namespace

std::vector<glm::vec2> FilledPolygon(const ScreenRect& rect, FillMethod method, float amount, bool fromEnd) {
  float fill = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  if (fill <= 0.0f) return {};
  glm::vec2 size = rect.size();
  if (method == FillMethod::Horizontal) {
    float width = size.x * fill;
    float left = fromEnd ? rect.max.x - width : rect.min.x;
    return {{left, rect.min.y}, {left + width, rect.min.y}, {left + width, rect.max.y}, {left, rect.max.y}};
  }
  // The fan's corners: where the sweep starts, every square corner it passes, where it stops.
  float sweep = fill * kTwoPi;
  std::vector<float> angles{0.0f};
  for (int corner = 0; corner < 4; ++corner) {
    float a = kTwoPi * (0.125f + 0.25f * static_cast<float>(corner));
    if (a < sweep) angles.push_back(a);
  }
  angles.push_back(sweep);
  std::vector<glm::vec2> fan{rect.center()};
  for (float a : angles) {
    glm::vec2 unit = SquareBoundary(a);
    if (fromEnd) unit.x = 1.0f - unit.x;
    fan.push_back(rect.min + unit * size);
  }
  return fan;
}

float PolygonArea(const std::vector<glm::vec2>& polygon) {
  float twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec2& a = polygon[i];
    const glm::vec2& b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) * 0.5f;
}

}  // namespace gb
