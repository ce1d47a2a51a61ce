#include "gluebound/props/CollectibleGun.h"

#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/ui/UnlockView.h"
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
  const std::string who = "CollectibleGun '" + name() + "': ";
  if (!item) return gb::Log::Warning(who + "no item, nothing is unlocked");
  ShopController* shop = engine().FindObjectOfType<ShopController>();
  if (!shop) return gb::Log::Warning(who + "no shop controller, " + item->name() + " is not unlocked");
  shop->UnlockItem(*item);
  // As the gun stage offers its gun: the screen, hidden until now, shows this item.
  GunUnlockView* screen = engine().FindObjectOfType<GunUnlockView>(/*includeInactive=*/true);
  if (!screen) return gb::Log::Warning(who + "no gun unlock screen to show " + item->name());
  screen->isRewarded = false;
  screen->unlock = item;
  screen->Show();
}

}  // namespace gluebound
