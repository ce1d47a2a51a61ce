#pragma once
// Private to the physics .cpp files: conversions between glm and Bullet's linear maths.

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gb::bullet {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// Collision-object user index: what the user pointer points at.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };
/// Bits of the user index 3: what the broad-phase filter needs to know.
enum ObjectFlags : int { kTriggerFlag = 1, kHasBodyFlag = 2, kDynamicFlag = 4 };

}  // namespace gb::bullet
