#pragma once

#include "platform/physics/Joint.h"

namespace gb {

/// Pulls the two anchors back into the distance range [minDistance, maxDistance] with a spring
/// and a damper; inside the range it does nothing. A maximum below the minimum (not set) makes
/// the range the single distance `minDistance`. Bullet has no such joint: the physics world
/// applies it in every step, as an implicit (always stable) impulse.
class SpringJoint : public Joint {
public:
  SpringJoint() { autoConfigureConnectedAnchor = true; enableCollision = true; }

  float spring = 10.0f;   ///< N per unit of distance outside the range
  float damper = 0.2f;    ///< N per unit/s of the anchors' relative speed along the spring
  float minDistance = 0.0f;
  float maxDistance = 0.0f;

  /// The range the spring holds the distance in.
  float restMin() const { return minDistance; }
  float restMax() const { return maxDistance < minDistance ? minDistance : maxDistance; }
  /// The anchors' distance and the spring's force at the last step.
  float currentDistance() const { return _distance; }
  float currentForce() const { return _force; }

protected:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody&, btRigidBody&, const glm::vec3&,
                                                    const glm::vec3&) override;

private:
  friend class PhysicsWorld;
  float _distance = 0.0f;
  float _force = 0.0f;
  float _settledDistance = 0.0f;  // the length at the last step no end of it slept
};

}  // namespace gb
