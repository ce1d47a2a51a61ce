#pragma once

#include "platform/core/Ref.h"
#include "platform/physics/SpringJoint.h"

namespace gluebound {

/// One spring joint a tape made, with what its overstretch check needs.
struct SpringJointData {
  gb::Ref<gb::SpringJoint> joint;
  gb::Rigidbody* BodyA = nullptr;  ///< carries the joint
  gb::Rigidbody* BodyB = nullptr;  ///< the connected body
  float connectDistance = 0;       ///< between the anchors when made
  float restDistance = 0;          ///< where the spring rests: connectDistance kept within the config's range
  double createTime = 0;           ///< seconds since the level was loaded
};

}  // namespace gluebound
