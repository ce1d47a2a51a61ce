#pragma once

#include <glm/vec2.hpp>

namespace gluebound {

/// The layout of one interface rectangle inside its parent, in screen pixels with the origin at
/// the bottom left: anchors as fractions of the parent (0..1), the pivot as a fraction of the
/// rectangle itself, and the offsets of its lower-left and upper-right corners from their anchors.
/// Registered as the record type "LayoutRect".
struct LayoutRect {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 offsetMin{0, 0};
  glm::vec2 offsetMax{0, 0};

  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

}  // namespace gluebound
