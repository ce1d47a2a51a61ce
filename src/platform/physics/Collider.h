#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/HasWorldBounds.h"
#include "platform/math/Bounds.h"
#include "platform/physics/PrimitiveShape.h"

class btCollisionObject;
class btCollisionShape;

namespace gb {

class PhysicsWorld;
class Rigidbody;

/// Base of the collider components. A solid collider moves with its attached body (one on its
/// own object, else the nearest ancestor's) as one of that body's shapes; a collider without a
/// body is static; triggers and triangle meshes stand on their own and follow their transform.
/// Shape changes (size, centre, trigger switch) take effect at the next physics step or query.
class Collider : public Component, public HasWorldBounds {
public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  /// Offset of the shape in the object's local space.
  glm::vec3 center() const { return _center; }
  void SetCenter(const glm::vec3& center);

  /// The body this collider moves with: its own object's or the nearest ancestor's; null when static.
  Rigidbody* attachedRigidbody() const;
  /// World box around the shape as last placed by the physics world.
  Bounds bounds() const;
  Bounds worldBounds() const override { return bounds(); }
  /// The point of the collider nearest to `point` (the point itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& point) const;
  /// The shape as placed now, for sphere, capsule and box colliders; false for meshes.
  bool WorldPrimitive(PrimitiveShape& out) const;

  void OnEnable() override;
  void OnDisable() override;

protected:
  /// Sphere, capsule and box colliders are answered in closed form; meshes through Bullet.
  virtual bool isPrimitive() const { return true; }
  /// The Bullet shape for this world scale; primitives also describe themselves in `local`
  /// (sizes only, placed at the collider's centre).
  virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, PrimitiveShape& local) const = 0;
  /// Asks the world to rebuild the shape before the next step or query.
  void MarkShapeDirty();

private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class SceneQuery;

  PhysicsWorld* _world = nullptr;      // set while registered
  std::unique_ptr<btCollisionShape> _shape;
  std::unique_ptr<btCollisionObject> _ownObject;  // when not one of a body's shapes
  Rigidbody* _body = nullptr;           // attached body as resolved by the world
  int _childIndex = -1;                 // index among the body's shapes
  PrimitiveShape _local;                // sizes, and the pose in the owning collision object
  glm::vec3 _lastOwnPosition{0.0f};
  glm::quat _lastOwnRotation{1, 0, 0, 0};
  std::uint32_t _seenPose = 0;  // the transform's pose version at _lastOwn* (valid with _poseSeen)
  bool _poseSeen = false;
  bool _isTrigger = false;
  glm::vec3 _center{0.0f};
  std::uint32_t _registrySlot = UINT32_MAX;  // position in the world's colliders
  std::uint32_t _dirtySlot = UINT32_MAX;     // position among those to rebuild
};

}  // namespace gb
