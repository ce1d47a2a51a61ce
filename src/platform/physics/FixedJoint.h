#pragma once

#include "platform/physics/Joint.h"

namespace gb {

/// Holds the two bodies in their pose relative to each other at build time.
class FixedJoint : public Joint {
protected:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const glm::vec3& anchorA,
                                                    const glm::vec3& anchorB) override;
};

}  // namespace gb
