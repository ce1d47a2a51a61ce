#pragma once

#include <glm/glm.hpp>

#include "platform/math/Bounds.h"

namespace gb {

/// The axis-aligned box around `local` moved by `m` (rotations grow it to fit).
inline Bounds TransformedBounds(const Bounds& local, const glm::mat4& m) {
  glm::vec3 centre = glm::vec3(m * glm::vec4(local.center(), 1.0f));
  glm::vec3 e = local.extents();
  glm::vec3 extent = glm::abs(glm::vec3(m[0])) * e.x + glm::abs(glm::vec3(m[1])) * e.y + glm::abs(glm::vec3(m[2])) * e.z;
  return {centre - extent, centre + extent};
}

}  // namespace gb
