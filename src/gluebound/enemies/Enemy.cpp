#include "gluebound/enemies/Enemy.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Enemy>("Enemy")
                            .Field("MaxBounds", &Enemy::MaxBounds, 1, 1000)
                            .Field("TensionResistance", &Enemy::TensionResistance);
}  // namespace

void Enemy::Aggression() {
  if (_state == State::Idle) _state = State::MoveToPlayer;
}

void Enemy::Bound(const glm::vec3& forward) {
  if (IsKilled()) return;
  _bounded = true;
  if (++_boundCount == MaxBounds) Kill(forward);
  OnBound.Raise(this);
}

void Enemy::Kill(const glm::vec3&) {
  if (IsKilled()) return;
  _state = State::Killed;
  OnKilled.Raise(this);
}

void Enemy::LockBody(gb::Rigidbody*) {}

void Enemy::OnAttachedToFixedBody() {}

}  // namespace gluebound
