#pragma once
// Private to the physics .cpp files: conversions between glm and Bullet's linear maths.

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PrimitiveShape.h"

class btCollisionObject;

namespace gb {
class Collider;
}

namespace gb::bullet {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline glm::mat3 ToGlm(const btMatrix3x3& m) {
  return glm::mat3(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
}

/// A primitive given relative to a collision object, placed where that object is now.
inline void PlaceInWorld(const btTransform& owner, const PrimitiveShape& local, PrimitiveShape& out) {
  glm::mat3 basis = ToGlm(owner.getBasis());
  out = local;
  out.position = ToGlm(owner.getOrigin()) + basis * local.position;
  out.basis = basis * local.basis;
}

/// Collision-object user index: what the user pointer points at.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };
/// Bits of the user index 3: what the broad-phase filter needs to know.
enum ObjectFlags : int { kTriggerFlag = 1, kHasBodyFlag = 2, kDynamicFlag = 4 };

/// The collider a Bullet object stands for; `childIndex` picks one of a body's shapes.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);

}  // namespace gb::bullet
