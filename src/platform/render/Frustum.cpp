/*
 * Turns a view-projection matrix into six inward-facing planes and tests points and boxes against
 * them, stopping at the first plane that rules the shape out.
 */
#include "platform/render/Frustum.h"

namespace gb {

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
  // glm indexes the column first, so a row has to be gathered across the four columns.
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  // With a unit normal, dot + w is a distance in world units.
  for (glm::vec4& p : f.planes) p /= glm::length(glm::vec3(p));
  return f;
}

bool Frustum::Contains(const glm::vec3& point) const {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
  return true;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const glm::vec4& p : planes) {
    // The corner farthest along the plane's normal: if even it is outside, all are.
    glm::vec3 corner{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                     p.z >= 0 ? box.max.z : box.min.z};
    if (glm::dot(glm::vec3(p), corner) + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace gb
