/*
 * Extends the plain pick-up with a gun unlock: the object is removed first, then the gun is
 * unlocked, then shown, and a failed step ends the chain with a warning.
 */
#include "gluebound/props/CollectibleGun.h"

#include "gluebound/props/PropActions.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/props/IGunUnlock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered =
    gb::RegisterType<CollectibleGun>("CollectibleGun").Base<Collectible>().Field("item", &CollectibleGun::item);
}  // namespace

void CollectibleGun::Collect() {
  if (_collected) return;
  // Set before any other work, so a second trigger contact cannot unlock again.
  _collected = true;
  Collectible::Collect();
  PropActions::Note(engine(), "CollectibleGun");
  const std::string who = "CollectibleGun '" + name() + "': ";
  if (!item) return gb::Log::Warning(who + "no item, nothing is unlocked");
  // Inactive objects are searched too, since the unlock screen may be hidden until
  // `ShowGunUnlocked`.
  IGunUnlock* unlock = engine().FindObjectOfType<IGunUnlock>(/*includeInactive=*/true);
  if (!unlock) return gb::Log::Warning(who + "no gun unlock screen, " + item->name() + " is not unlocked");
  if (!unlock->UnlockGun(item->Id)) return gb::Log::Warning(who + item->name() + " is no gun of the catalogue");
  if (!unlock->ShowGunUnlocked(item->Id)) gb::Log::Warning(who + "the gun unlock screen cannot show " + item->name());
}

}  // namespace gluebound
