#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gb {

/// One convex collider shape placed in the world, in the form the closed-form queries take
/// (a rotation matrix rather than a quaternion: that is what Bullet keeps, and it rotates faster).
/// A capsule is the set of points within `radius` of the segment of half length `halfHeight`
/// along local axis `axis` (0 x, 1 y, 2 z) through `position`.
struct PrimitiveShape {
  enum class Kind { Sphere, Capsule, Box };
  Kind kind = Kind::Sphere;
  glm::vec3 position{0.0f};
  glm::mat3 basis{1.0f};  ///< columns: the shape's local axes in world space
  float radius = 0.5f;
  float halfHeight = 0.0f;
  int axis = 1;
  glm::vec3 halfExtents{0.5f};

  /// End points of a capsule's core segment.
  glm::vec3 SegmentStart() const;
  glm::vec3 SegmentEnd() const;
};

/// The first touch of a swept sphere: how far its centre travelled, the touched point on the
/// shape's surface and the surface normal there (pointing out of the shape).
struct SweepContact {
  float distance = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

/// Exact answers for a sphere against one primitive, without Bullet's general convex machinery:
/// the queries the cloth asks thousands of times a second.
namespace primitive {

/// Touching counts as overlapping.
bool SphereOverlaps(const PrimitiveShape& shape, const glm::vec3& center, float radius);
/// The first touch of a sphere moving from `origin` along the unit `direction` for at most
/// `maxDistance`. A sphere that overlaps the shape at its start never touches it.
bool SweepSphere(const PrimitiveShape& shape, const glm::vec3& origin, const glm::vec3& direction, float radius,
                 float maxDistance, SweepContact& contact);
/// The first point of the shape on a ray (a sweep of radius 0); a ray that starts inside misses.
inline bool Ray(const PrimitiveShape& shape, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                SweepContact& contact) {
  return SweepSphere(shape, origin, direction, 0.0f, maxDistance, contact);
}
/// The point of the shape nearest to `point` (the point itself when inside).
glm::vec3 ClosestPoint(const PrimitiveShape& shape, const glm::vec3& point);

}  // namespace primitive
}  // namespace gb
