#include "gluebound/props/CollectibleGun.h"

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
  _collected = true;
  Collectible::Collect();
  IGunUnlock* unlock = engine().FindObjectOfType<IGunUnlock>();
  if (item.empty() || !unlock) {
    gb::Log::Warning("CollectibleGun '" + name() + "': " + (item.empty() ? "no item" : "nothing unlocks guns") +
                     ", so nothing is unlocked");
    return;
  }
  if (!unlock->UnlockGun(item)) {
    gb::Log::Warning("CollectibleGun '" + name() + "': no gun item '" + item + "'");
    return;
  }
  if (!unlock->ShowGunUnlocked(item)) gb::Log::Warning("CollectibleGun '" + name() + "': no gun unlock view");
}

}  // namespace gluebound
