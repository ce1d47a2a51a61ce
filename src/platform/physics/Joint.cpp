/*
 * Puts a joint into its engine's physics world when it is enabled and takes it out when it is
 * disabled or destroyed; the world builds the constraint at a later step.
 */
#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered = RegisterType<Joint>("Joint")
                            .Field("connectedBody", &Joint::connectedBody)
                            .Field("anchor", &Joint::anchor)
                            .Field("connectedAnchor", &Joint::connectedAnchor)
                            .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
                            .Field("breakForce", &Joint::breakForce)
                            .Field("enableCollision", &Joint::enableCollision)
                            .Field("enablePreprocessing", &Joint::enablePreprocessing);
}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
  // Unregister clears `_world`, so a joint that was disabled first is not taken out twice.
  if (_world) _world->Unregister(*this);
}

Rigidbody* Joint::body() const { return gameObject().GetComponent<Rigidbody>(); }

void Joint::OnEnable() {
  // The world does not build a joint marked broken, so enabling clears the mark.
  _broken = false;
  PhysicsWorld::Of(engine()).Register(*this);
}

void Joint::OnDisable() {
  if (_world) _world->Unregister(*this);
}

}  // namespace gb
