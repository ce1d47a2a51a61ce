/*
 * Connects collider components to the physics world and answers where their shapes are. Enabling
 * registers a collider, and shape edits only mark it dirty, so queries call `Sync` before reading
 * the attached body or placement. `WorldPrimitive` is the common path for bounds and closest
 * points; shapes without a primitive form use Bullet's box instead.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb {

using namespace bullet;

namespace {
const bool registered = RegisterType<Collider>("Collider")
                            .Property<bool>("isTrigger", [](const Collider& c) { return c.isTrigger(); },
                                            [](Collider& c, bool v) { c.SetTrigger(v); })
                            .Property<glm::vec3>("center", [](const Collider& c) { return c.center(); },
                                                 [](Collider& c, glm::vec3 v) { c.SetCenter(v); });
}  // namespace

// The user index must be checked before the cast, because it tells whether the user pointer holds
// a Collider or a Rigidbody.
Collider* bullet::ColliderOf(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  const auto& list = static_cast<Rigidbody*>(o->getUserPointer())->colliders();
  if (list.empty()) return nullptr;
  // An index outside the list, such as -1 when no child is given, selects the first collider.
  if (childIndex < 0 || childIndex >= static_cast<int>(list.size())) return list.front();
  return list[static_cast<std::size_t>(childIndex)];
}

Collider::Collider() = default;

Collider::~Collider() {
  if (_world) _world->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(engine()).Register(*this); }

void Collider::OnDisable() {
  if (_world) _world->Unregister(*this);
}

void Collider::MarkShapeDirty() {
  if (_world) _world->MarkDirty(*this);
}

void Collider::SetTrigger(bool trigger) {
  // An unchanged value returns early and so causes no rebuild.
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  MarkShapeDirty();
}

void Collider::SetCenter(const glm::vec3& center) {
  _center = center;
  MarkShapeDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (_world) {
    _world->Sync();
    return _body;
  }
  // Not in a world (disabled): the rule the world would apply.
  return gameObject().GetComponentInParent<Rigidbody>();
}

bool Collider::WorldPrimitive(PrimitiveShape& out) const {
  if (!isPrimitive()) return false;
  if (_world) _world->Sync();
  // A collider with its own collision object is placed by that; otherwise the body's object
  // carries it.
  const btCollisionObject* owner = _ownObject.get();
  if (!owner && _body && _body->_rb) owner = _body->_rb.get();
  if (!owner) {
    // Outside a world: straight from the transform.
    PrimitiveShape local;
    // Called for the sizes it writes to `local`; the returned Bullet shape is dropped at the end
    // of this block.
    auto shape = BuildShape(transform().lossyScale(), local);
    out = local;
    out.position = transform().TransformPoint(_center);
    out.basis = glm::mat3_cast(transform().rotation());
    return true;
  }
  // `_local` is relative to the owner, so a shape offset from its body turns and moves with that
  // body.
  PlaceInWorld(owner->getWorldTransform(), _local, out);
  return true;
}

Bounds Collider::bounds() const {
  Bounds b;
  PrimitiveShape s;
  if (WorldPrimitive(s)) {
    const glm::mat3& basis = s.basis;
    glm::vec3 half = s.halfExtents;
    if (s.kind != PrimitiveShape::Kind::Box) {
      half = glm::vec3(s.radius);
      if (s.kind == PrimitiveShape::Kind::Capsule) half[s.axis] += s.halfHeight;
    }
    // Projects the rotated half sizes onto the world axes: half sizes of 1 turned 45 degrees about
    // y give about 1.41 along x and z. A capsule is measured by its enclosing box.
    glm::vec3 extent = glm::abs(basis[0]) * half.x + glm::abs(basis[1]) * half.y + glm::abs(basis[2]) * half.z;
    // A sphere's extent is its radius at any rotation, whereas the sum above would grow as it
    // turns.
    if (s.kind == PrimitiveShape::Kind::Sphere) extent = glm::vec3(s.radius);
    b.min = s.position - extent;
    b.max = s.position + extent;
    return b;
  }
  if (_world) _world->Sync();
  // Without an own object and a shape, the default-constructed bounds are returned.
  if (_ownObject && _shape) {
    btVector3 lo, hi;
    _shape->getAabb(_ownObject->getWorldTransform(), lo, hi);
    b.min = ToGlm(lo);
    b.max = ToGlm(hi);
  }
  return b;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
  PrimitiveShape s;
  if (WorldPrimitive(s)) return primitive::ClosestPoint(s, point);
  Bounds b = bounds();
  return glm::clamp(point, b.min, b.max);
}

}  // namespace gb
