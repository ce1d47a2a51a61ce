#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/math/Bounds.h"

namespace gb {

/// The six planes of a camera's view volume, normals pointing inwards (ax + by + cz + d >= 0
/// inside): left, right, bottom, top, near, far.
struct Frustum {
  std::array<glm::vec4, 6> planes{};

  /// From a view-projection matrix with clip depth -w..w.
  static Frustum FromViewProjection(const glm::mat4& viewProjection);
  bool Contains(const glm::vec3& point) const;
  /// Whether any of the box may be inside (boxes near an edge may pass; none inside fails).
  bool Intersects(const Bounds& box) const;
};

}  // namespace gb
