#include "platform/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConversions.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

using namespace bullet;

namespace {
const bool registered = RegisterType<CharacterJoint>("CharacterJoint")
                            .Base<Joint>()
                            .Field("axis", &CharacterJoint::axis)
                            .Field("swingAxis", &CharacterJoint::swingAxis)
                            .Field("twistLimit", &CharacterJoint::twistLimit, 0.0, 180.0)
                            .Field("swing1Limit", &CharacterJoint::swing1Limit, 0.0, 180.0)
                            .Field("swing2Limit", &CharacterJoint::swing2Limit, 0.0, 180.0);

// A frame whose x is the twist axis and y the first swing axis (Bullet's cone-twist layout).
btMatrix3x3 TwistFrame(const glm::vec3& twist, const glm::vec3& swing) {
  btVector3 x = ToBt(glm::normalize(twist));
  btVector3 y = ToBt(swing);
  y = (y - x * x.dot(y));
  if (y.length2() < 1e-12f) {
    btVector3 unusedZ;
    btPlaneSpace1(x, y, unusedZ);
  }
  y.normalize();
  btVector3 z = x.cross(y);
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}
}  // namespace

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                 const glm::vec3& anchorA, const glm::vec3& anchorB) {
  btMatrix3x3 basisA = TwistFrame(axis, swingAxis);
  // The same world frame seen from B, so the joint starts at rest.
  btMatrix3x3 basisB =
      b.getWorldTransform().getBasis().transpose() * a.getWorldTransform().getBasis() * basisA;
  btTransform frameA(basisA, ToBt(anchorA));
  btTransform frameB(basisB, ToBt(anchorB));
  // Angle limits about the frame's three axes: twist about x, the first swing about y, the second
  // about z; the position locked. Bullet's cone-twist joint would do it too, but with narrow,
  // unequal swing limits (an elbow's 80 by 10 degrees) it never settles: a ragdoll lying still
  // keeps trembling at several radians per second and never sleeps.
  auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
  joint->setLinearLowerLimit(btVector3(0, 0, 0));
  joint->setLinearUpperLimit(btVector3(0, 0, 0));
  const btVector3 limits(glm::radians(twistLimit), glm::radians(swing1Limit), glm::radians(swing2Limit));
  joint->setAngularLowerLimit(-limits);
  joint->setAngularUpperLimit(limits);
  return joint;
}

}  // namespace gb
