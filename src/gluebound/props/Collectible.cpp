/*
 * Puts the object on its pick-up layer at creation and, when collected, destroys a separately
 * named root.
 */
#include "gluebound/props/Collectible.h"

#include "gluebound/props/PropActions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Collectible>("Collectible")
                            .Field("layer", &Collectible::layer, 0.0, 31.0)
                            .Field("rootObject", &Collectible::rootObject)
                            .Operation("Collect", &Collectible::Collect);
}  // namespace

// Replaces whatever layer the object had; a collector's mask must include this one.
void Collectible::Awake() { gameObject().SetLayer(layer); }

void Collectible::Collect() {
  PropActions::Note(engine(), "Collectible");
  // Without a root nothing is removed, though the pick-up is still noted.
  if (gb::GameObject* root = rootObject.Get()) engine().Destroy(root);
}

}  // namespace gluebound
