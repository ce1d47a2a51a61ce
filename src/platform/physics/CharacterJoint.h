#pragma once

#include "platform/physics/Joint.h"

namespace gb {

/// A ragdoll joint for bone chains: the bone may twist about `axis` and swing about `swingAxis`
/// and the axis across both, each within its own limit either way. Limits in degrees.
class CharacterJoint : public Joint {
public:
  /// Twist axis, in this object's local space.
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  /// The first swing axis, in this object's local space.
  glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
  float twistLimit = 20.0f;   ///< either way about `axis`
  float swing1Limit = 40.0f;  ///< about `swingAxis`
  float swing2Limit = 40.0f;  ///< about the third axis

protected:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const glm::vec3& anchorA,
                                                    const glm::vec3& anchorB) override;
};

}  // namespace gb
