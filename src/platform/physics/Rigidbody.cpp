/*
 * Turns a component's mass, gravity and kinematic settings, and the pushes it is given, into the
 * state of one Bullet body. Enabling registers the component with the engine's `PhysicsWorld`;
 * velocity, pose, force and sleep calls then go through `Built()`, which syncs the world first so
 * that a body still waiting to be built can be used at once. `ApplyMassProperties` is where mass,
 * inertia, collision flags and activation are set together, and the setters call it or ask the
 * world for a rebuild. Move targets are only stored here, for the next step. A dynamic body is
 * woken after each push or velocity change, because Bullet does not move a sleeping one.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

using namespace bullet;

namespace {
// Mass, kinematic and gravity go through their setters, so values set by reflection are clamped
// and reach Bullet like any other; the drags are plain fields limited to 0 to 1e6.
const bool registered =
    RegisterType<Rigidbody>("Rigidbody")
        .Property<float>("mass", [](const Rigidbody& b) { return b.mass(); }, [](Rigidbody& b, float v) { b.SetMass(v); })
        .Field("drag", &Rigidbody::drag, 0.0, 1e6)
        .Field("angularDrag", &Rigidbody::angularDrag, 0.0, 1e6)
        .Property<bool>("isKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
                        [](Rigidbody& b, bool v) { b.SetKinematic(v); })
        .Property<bool>("useGravity", [](const Rigidbody& b) { return b.useGravity(); },
                        [](Rigidbody& b, bool v) { b.SetUseGravity(v); });

// Bullet reads a mass of 0 as an immovable body, so a dynamic body's mass must stay above zero.
constexpr float kLightest = 1e-7f;
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (_world) _world->Unregister(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(engine()).Register(*this); }

void Rigidbody::OnDisable() {
  if (_world) _world->Unregister(*this);
}

// Looks the service up instead of using `_world`, which is null in a body that was never enabled;
// `PhysicsWorld::Of` would create a world just to announce a death.
void Rigidbody::OnDestroy() {
  OnDestroyed.Raise(this);
  if (auto* world = engine().FindService<PhysicsWorld>()) world->BodyDestroyedEvent.Raise(this);
}

// May build bodies and shapes although it is const, so even a plain getter can change the world.
// Callers must handle null.
btRigidBody* Rigidbody::Built() const {
  if (!_world) return nullptr;
  _world->Sync();
  return _rb.get();
}

void Rigidbody::ApplyMassProperties() {
  btRigidBody& rb = *_rb;
  int flags = rb.getCollisionFlags();
  if (_isKinematic) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    // `flags` was read before `setMassProps`, which marks a body of mass 0 as static; writing it
    // back drops that mark unless the body already had it.
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    const btCollisionShape* shape = rb.getCollisionShape();
    // One centred shape: its own exact inertia; several: the compound's box estimate.
    if (_compound && _compound->getNumChildShapes() == 1 &&
        _compound->getChildTransform(0).getOrigin().length2() < 1e-12f &&
        _compound->getChildTransform(0).getRotation() == btQuaternion::getIdentity())
      shape = _compound->getChildShape(0);
    // The fallback is 2/5 m r² for a solid ball of radius 0.5: mass 10 gives 1 about each axis.
    // Zero would not do, since Bullet takes a zero inertia as no rotation about that axis.
    if (_compound) shape->calculateLocalInertia(_mass, inertia);
    else inertia = btVector3(1, 1, 1) * (_mass * 0.4f * 0.25f);  // no shape: a small ball
    rb.setMassProps(_mass, inertia);
    rb.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Forced, because `setActivationState` is ignored while a body still holds
    // `DISABLE_DEACTIVATION` from being kinematic.
    rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
  }
  rb.setDamping(0, 0);  // drag is applied by the world, the way the game tunes it
  // `setMassProps` changes only the local inertia; the world-space inverse that torques use has to
  // be recomputed from it.
  rb.updateInertiaTensor();
  rb.setUserIndex3(kHasBodyFlag | (_isKinematic ? 0 : kDynamicFlag));
}

// NaN and infinity become 1, zero and negative values become `kLightest`. A kinematic body only
// stores the value, as Bullet holds mass 0 for it.
void Rigidbody::SetMass(float mass) {
  _mass = std::isfinite(mass) ? std::max(kLightest, mass) : 1.0f;
  if (_rb && !_isKinematic) ApplyMassProperties();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  if (_world && _rb) _world->RebuildBody(*this);
}

// Bullet keeps gravity per body, so the choice is written into the body; waking it lets a resting
// body start to fall.
void Rigidbody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  if (_rb && _world) {
    _rb->setGravity(useGravity ? _world->bulletWorld().getGravity() : btVector3(0, 0, 0));
    _rb->activate(true);
  }
}

glm::vec3 Rigidbody::velocity() const {
  btRigidBody* rb = Built();
  return rb ? ToGlm(rb->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (btRigidBody* rb = Built(); rb && !_isKinematic) {
    rb->setLinearVelocity(ToBt(velocity));
    rb->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  btRigidBody* rb = Built();
  return rb ? ToGlm(rb->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (btRigidBody* rb = Built(); rb && !_isKinematic) {
    rb->setAngularVelocity(ToBt(velocity));
    rb->activate(true);
  }
}

glm::vec3 Rigidbody::position() const {
  btRigidBody* rb = Built();
  return rb ? ToGlm(rb->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
  btRigidBody* rb = Built();
  return rb ? ToGlm(rb->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  _movePosition = position;
  _hasMovePosition = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  _moveRotation = glm::normalize(rotation);
  _hasMoveRotation = true;
}

// Bullet divides by the mass, so the modes that ignore mass multiply by it first: an acceleration
// of 3 on mass 2 is applied as force 6. `at` is a world point; its offset from the centre of mass
// adds spin.
void Rigidbody::ApplyLinear(const glm::vec3& vector, ForceMode mode, const glm::vec3* at) {
  btRigidBody* rb = Built();
  if (!rb || _isKinematic) return;  // nothing pushes a kinematic body
  btVector3 v = ToBt(vector);
  btVector3 rel = at ? ToBt(*at) - rb->getCenterOfMassPosition() : btVector3(0, 0, 0);
  switch (mode) {
    case ForceMode::Force: rb->applyForce(v, rel); break;
    case ForceMode::Acceleration: rb->applyForce(v * _mass, rel); break;
    case ForceMode::Impulse: rb->applyImpulse(v, rel); break;
    case ForceMode::VelocityChange: rb->applyImpulse(v * _mass, rel); break;
  }
  rb->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) { ApplyLinear(force, mode, nullptr); }

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
  ApplyLinear(force, mode, &position);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  btRigidBody* rb = Built();
  if (!rb || _isKinematic) return;
  btVector3 t = ToBt(torque);
  // Bullet stores only the inverse inertia. Inverting it back lets an angular acceleration be
  // given as a torque that yields exactly that acceleration.
  btMatrix3x3 inertia = rb->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    case ForceMode::Acceleration: rb->applyTorque(inertia * t); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb->setAngularVelocity(rb->getAngularVelocity() + t); break;
  }
  rb->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  btRigidBody* rb = Built();
  if (!rb || _isKinematic) return;
  glm::vec3 centre = ToGlm(rb->getCenterOfMassPosition());
  // Distance to the nearest collider surface, so big bodies feel blasts next to them.
  float distance = glm::length(centre - position);
  for (Collider* c : _colliders) distance = std::min(distance, glm::length(c->ClosestPoint(position) - position));
  if (radius > 0.0f && distance > radius) return;
  // With radius 10 and force 100, a surface 4 away gets 60; at the radius itself the push is 0.
  float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Lowering the source changes the direction only, as the distance above used the real position.
  // From the origin to a centre at (2, 0, 0) with modifier 2, `away` is (2, 2, 0), a push at 45
  // degrees.
  glm::vec3 away = centre - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
  float length = glm::length(away);
  // A blast at the centre itself has no direction, so it pushes straight up instead of dividing by
  // zero.
  glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
  if (btRigidBody* rb = Built(); rb && !_isKinematic) {
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  // A kinematic body is awake while it moves and asleep while it stands; the world decides.
  if (btRigidBody* rb = Built(); rb && !_isKinematic) rb->activate(true);
}

// A body that Bullet merely wants to deactivate still counts as awake, and a kinematic one never
// reports sleep.
bool Rigidbody::IsSleeping() const {
  btRigidBody* rb = Built();
  return rb && !_isKinematic && rb->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace gb
