#include "gluebound/props/DisablePlatform.h"

#include <memory>

#include "gluebound/enemies/Enemy.h"
#include "gluebound/props/PropActions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<DisablePlatform>("DisablePlatform").Field("Enemy", &DisablePlatform::enemy);
}  // namespace

void DisablePlatform::Update() {
  const Enemy* watched = enemy.Get();
  if (!watched || !watched->IsKilled()) return;
  PropActions::Note(engine(), "DisablePlatform");
  // By its registered name: the mover is a prop of its own, and this one only ends it.
  for (const std::unique_ptr<gb::Component>& c : gameObject().components())
    if (c.get() != this && c->TypeName() == kMoverType) {
      engine().Destroy(c.get());
      break;
    }
  engine().Destroy(this);
}

}  // namespace gluebound
