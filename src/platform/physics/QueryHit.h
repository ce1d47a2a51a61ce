#pragma once

#include <glm/glm.hpp>

namespace gb {

class Collider;
class Rigidbody;

/// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  ///< as `PhysicsWorld::queriesHitTriggers` says
  Ignore,
  Collide,
};

/// The first thing a ray or a swept sphere touched.
struct QueryHit {
  glm::vec3 point{0.0f};   ///< on the touched surface
  glm::vec3 normal{0.0f};  ///< of that surface, pointing out of it
  float distance = 0;      ///< how far the ray (or the sphere's centre) travelled
  Collider* collider = nullptr;
  /// The hit collider's attached body: its own or an ancestor's; null for a static collider.
  Rigidbody* rigidbody = nullptr;
};

}  // namespace gb
