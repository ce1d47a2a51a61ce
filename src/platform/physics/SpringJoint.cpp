/*
 * Makes the spring's settings available by name through reflection and supplies no Bullet
 * constraint for the joint.
 */
#include "platform/physics/SpringJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
// The constant exists so that registration runs during static initialisation.
const bool registered = RegisterType<SpringJoint>("SpringJoint")
                            .Base<Joint>()
                            .Field("spring", &SpringJoint::spring, 0.0, 1e9)
                            .Field("damper", &SpringJoint::damper, 0.0, 1e9)
                            .Field("minDistance", &SpringJoint::minDistance, 0.0, 1e6)
                            .Field("maxDistance", &SpringJoint::maxDistance, 0.0, 1e6);
}  // namespace

// No Bullet constraint: the world applies the spring itself in every step.
std::unique_ptr<btTypedConstraint> SpringJoint::MakeConstraint(btRigidBody&, btRigidBody&, const glm::vec3&,
                                                              const glm::vec3&) {
  // Null is the normal result here, not a failure, so callers must accept it.
  return nullptr;
}

}  // namespace gb
