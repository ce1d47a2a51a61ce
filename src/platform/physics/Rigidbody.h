#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class btCompoundShape;
class btRigidBody;

namespace gb {

class Collider;
class PhysicsWorld;

/// How `AddForce` and its kin treat the vector they are given.
enum class ForceMode {
  Force,           ///< N, spread over the next step, divided by the mass
  Acceleration,    ///< m/s², spread over the next step, mass ignored
  Impulse,         ///< N s, at once, divided by the mass
  VelocityChange,  ///< m/s, at once, mass ignored
};

/// A simulated body. Its colliders are those on its object and on descendants without a body
/// of their own. Dynamic bodies drive their transform after every physics step; kinematic ones
/// follow theirs (or `MovePosition`/`MoveRotation` targets) and push dynamic bodies aside.
class Rigidbody : public Component {
public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  /// Linear and angular drag: each step velocities lose drag × step of themselves.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool isKinematic() const { return _isKinematic; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  /// Radians per second about each world axis.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  /// The body's pose in the simulation (the transform's once the body exists).
  glm::vec3 position() const;
  glm::quat rotation() const;

  /// Where a tween-driven body should be at the next step: kinematic bodies move there and push
  /// what they meet; dynamic ones are placed there.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
  /// A push away from `position` that falls off linearly to nothing at `radius` (0: no fall-off).
  /// The push acts as if from `upwardsModifier` below the centre, which lifts what it throws.
  void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  /// The colliders that move with this body, as of the last physics step or query.
  const std::vector<Collider*>& colliders() const { return _colliders; }

  /// Raised once when the body goes (its component or object destroyed); the physics world's
  /// `BodyDestroyedEvent` follows.
  Event<Rigidbody*> OnDestroyed;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class PhysicsWorld;
  friend class Collider;

  btRigidBody* Built() const;  // builds pending physics state first; null when not in a world
  void ApplyMassProperties();
  void ApplyLinear(const glm::vec3& vector, ForceMode mode, const glm::vec3* at);

  PhysicsWorld* _world = nullptr;
  std::unique_ptr<btRigidBody> _rb;
  std::unique_ptr<btCompoundShape> _compound;
  std::vector<Collider*> _colliders;
  float _mass = 1.0f;
  bool _isKinematic = false;
  bool _useGravity = true;
  bool _shapeDirty = false;
  bool _hasMovePosition = false, _hasMoveRotation = false;
  glm::vec3 _movePosition{0.0f};
  glm::quat _moveRotation{1, 0, 0, 0};
  glm::vec3 _writtenPosition{0.0f};  // the pose last given to or taken from the transform
  glm::quat _writtenRotation{1, 0, 0, 0};
  // The transform's pose version when the step last compared it with the written pose (see
  // `Transform::poseVersion`): while it stays, the transform has not moved since.
  std::uint32_t _seenPose = 0;
  bool _poseSeen = false;
  std::uint32_t _registrySlot = UINT32_MAX;  // position in the world's bodies
  std::uint32_t _orderSlot = UINT32_MAX;     // position in its parents-first order
  std::uint32_t _newSlot = UINT32_MAX;       // position among the bodies still to build
};

}  // namespace gb
