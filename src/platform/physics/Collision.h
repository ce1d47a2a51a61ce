#pragma once

#include <glm/glm.hpp>

namespace gb {

class Collider;
class GameObject;
class Rigidbody;

/// What a contact hook is told about the other side of a contact.
struct Collision {
  Collider* collider = nullptr;    ///< the other collider
  Rigidbody* rigidbody = nullptr;  ///< its attached body, or null for a static collider
  GameObject* gameObject = nullptr;  ///< the other body's object, or the collider's when static
  /// Total impulse the solver applied between the two in this step (N s), pushing this side.
  glm::vec3 impulse{0.0f};
  glm::vec3 point{0.0f};   ///< one contact point, on the other collider's surface
  glm::vec3 normal{0.0f};  ///< at that point, from the other collider towards this one
};

}  // namespace gb
