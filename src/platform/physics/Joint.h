#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class btRigidBody;
class btTypedConstraint;

namespace gb {

class PhysicsWorld;
class Rigidbody;

/// Base of the joints: ties the body on this object to `connectedBody` (or to the world when
/// there is none). Fields are read when the joint is built, at the first physics step after it
/// was enabled. A joint whose force passes `breakForce` breaks: the components of its object
/// get `OnJointBreak`, the world raises `JointBrokenEvent`, and the joint is destroyed.
class Joint : public Component {
public:
  Joint();
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  /// In this object's local space.
  glm::vec3 anchor{0.0f};
  /// In the connected body's local space (world space without one).
  glm::vec3 connectedAnchor{0.0f};
  /// Work out `connectedAnchor` at build time so that the two anchors meet where they are.
  bool autoConfigureConnectedAnchor = true;
  /// The largest float means unbreakable.
  float breakForce = std::numeric_limits<float>::max();
  /// Whether the two bodies still collide with each other.
  bool enableCollision = false;
  /// Kept for scene data; the solver never pre-shapes the bodies.
  bool enablePreprocessing = true;

  /// The body on this object, or null.
  Rigidbody* body() const;
  bool isBuilt() const { return _built; }

  void OnEnable() override;
  void OnDisable() override;

protected:
  /// A Bullet constraint between `a` and `b` with the anchors given as frames in each body
  /// (unscaled body space), or null for a joint the world applies itself.
  virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const glm::vec3& anchorA,
                                                            const glm::vec3& anchorB) = 0;

private:
  friend class PhysicsWorld;

  PhysicsWorld* _world = nullptr;
  std::unique_ptr<btTypedConstraint> _constraint;
  Rigidbody* _bodyA = nullptr;  // as built
  Rigidbody* _bodyB = nullptr;
  glm::vec3 _anchorA{0.0f}, _anchorB{0.0f};  // unscaled body space (B: world without a body)
  bool _built = false;
  bool _broken = false;
  std::uint32_t _registrySlot = UINT32_MAX;  // position in the world's joints
  std::uint32_t _springSlot = UINT32_MAX;    // position in its springs, for a spring joint
};

}  // namespace gb
