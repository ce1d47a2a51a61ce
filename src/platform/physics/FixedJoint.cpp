#include "platform/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConversions.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

using namespace bullet;

namespace {
const bool registered = RegisterType<FixedJoint>("FixedJoint")
                            .Base<Joint>();
}  // namespace

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const glm::vec3& anchorA,
                                                             const glm::vec3& anchorB) {
  // Frame B carries the relative rotation at build time, so the pair keeps its pose.
  btTransform frameA(btQuaternion::getIdentity(), ToBt(anchorA));
  btQuaternion relative = b.getWorldTransform().getRotation().inverse() * a.getWorldTransform().getRotation();
  btTransform frameB(relative, ToBt(anchorB));
  return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace gb
