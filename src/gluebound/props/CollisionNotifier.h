#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/reflect/WiredCall.h"

namespace gluebound {

/// Relays its object's trigger and contact hooks: to code through the events, and to the calls a
/// scene file wires (`WiredCall`: a component of the file and one of its registered operations,
/// such as an `AlarmLight`'s "On"). Registered as "CollisionNotifier".
class CollisionNotifier : public gb::Component {
public:
  gb::WiredEvent TriggerEnter, TriggerExit, CollisionEnter, CollisionExit;

  gb::Event<gb::Collider&> OnTriggerEnterEvent, OnTriggerExitEvent;
  gb::Event<const gb::Collision&> OnCollisionEnterEvent, OnCollisionExitEvent;

  void OnTriggerEnter(gb::Collider& other) override;
  void OnTriggerExit(gb::Collider& other) override;
  void OnCollisionEnter(const gb::Collision& collision) override;
  void OnCollisionExit(const gb::Collision& collision) override;
};

}  // namespace gluebound
