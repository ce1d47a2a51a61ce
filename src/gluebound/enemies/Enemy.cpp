#include "gluebound/enemies/Enemy.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Enemy>("Enemy")
                            .Field("MaxBounds", &Enemy::MaxBounds, 1, 1000)
                            .Field("TensionResistance", &Enemy::TensionResistance);
}  // namespace

void Enemy::Bound(const glm::vec3& forward) {
  if (IsKilled()) return;
  if (++_bounds >= MaxBounds) Kill(forward);
}

void Enemy::Kill(const glm::vec3&) {
  if (IsKilled()) return;
  _state = State::Killed;
}

void Enemy::LockBody(gb::Rigidbody*) {}

void Enemy::OnAttachedToFixedBody() {}

}  // namespace gluebound
