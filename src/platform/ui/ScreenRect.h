#pragma once

#include <glm/vec2.hpp>

namespace gb {

/// An axis-aligned rectangle in screen pixels, origin at the bottom left (pointer positions use
/// the same frame, so hit tests compare them directly).
struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  /// Edges count as inside, so a pointer on the border between two buttons hits one of them.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace gb
