/*
 * Filters trigger contacts by layer, then hands the pick-up to the `Collectible` on the collider's
 * own object, whose virtual `Collect` decides what happens.
 */
#include "gluebound/props/Collector.h"

#include "gluebound/props/Collectible.h"
#include "gluebound/props/PropActions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Collector>("Collector").Field("collectLayers", &Collector::collectLayers);
}  // namespace

void Collector::OnTriggerEnter(gb::Collider& other) {
  gb::GameObject& object = other.gameObject();
  // Layer 3 tests bit 8 of the mask; the default mask of 0 collects nothing.
  if ((collectLayers & (1u << object.layer())) == 0) return;
  if (Collectible* collectible = object.GetComponent<Collectible>()) {
    PropActions::Note(engine(), "Collector");
    collectible->Collect();
  }
}

}  // namespace gluebound
