/*
 * Passes each of four physics hooks on in the same order: code subscribers first, with the
 * collider or collision, then the calls wired in the scene, which are invoked without it.
 */
#include "gluebound/props/CollisionNotifier.h"

#include "gluebound/props/PropActions.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<CollisionNotifier>("CollisionNotifier")
                            .Field("TriggerEnter", &CollisionNotifier::TriggerEnter)
                            .Field("TriggerExit", &CollisionNotifier::TriggerExit)
                            .Field("CollisionEnter", &CollisionNotifier::CollisionEnter)
                            .Field("CollisionExit", &CollisionNotifier::CollisionExit);
}  // namespace

void CollisionNotifier::OnTriggerEnter(gb::Collider& other) {
  OnTriggerEnterEvent.Raise(other);
  PropActions::Note(engine(), "CollisionNotifier");
  // Wired calls run last, so they see whatever the code subscribers have already changed.
  gb::InvokeAll(TriggerEnter);
}

void CollisionNotifier::OnTriggerExit(gb::Collider& other) {
  OnTriggerExitEvent.Raise(other);
  PropActions::Note(engine(), "CollisionNotifier");
  gb::InvokeAll(TriggerExit);
}

// Contacts have their own event and wired list, so a solid hit never fires the trigger calls.
void CollisionNotifier::OnCollisionEnter(const gb::Collision& collision) {
  OnCollisionEnterEvent.Raise(collision);
  PropActions::Note(engine(), "CollisionNotifier");
  gb::InvokeAll(CollisionEnter);
}

void CollisionNotifier::OnCollisionExit(const gb::Collision& collision) {
  OnCollisionExitEvent.Raise(collision);
  PropActions::Note(engine(), "CollisionNotifier");
  gb::InvokeAll(CollisionExit);
}

}  // namespace gluebound
