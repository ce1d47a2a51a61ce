/*
 * Checks the listed enemies anew each frame and turns only if none reports being killed. No stop
 * flag is stored, empty references are skipped, and an empty list leaves the table turning.
 */
#include "gluebound/props/RotateEnemy.h"

#include "gluebound/enemies/Enemy.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<RotateEnemy>("RotateEnemy")
                            .Field("speed", &RotateEnemy::speed)
                            .Field("enemies", &RotateEnemy::enemies);
}  // namespace

void RotateEnemy::Update() {
  for (const gb::Ref<Enemy>& enemy : enemies)
    if (enemy && enemy->IsKilled()) return;
  transform().Rotate(speed * engine().time().deltaTime);
}

}  // namespace gluebound
