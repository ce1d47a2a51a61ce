/*
 * Wears down whatever destroyables it touches by time in contact, not by impact strength.
 * Collision enter puts a destroyable on a list, collision exit takes it off, and Update deals
 * every entry its share of damage for the frame. The list holds Refs, so an entry whose object has
 * gone reads as null in Update and is dropped there.
 */
#include "gluebound/props/DestroyOnCollision.h"

#include <algorithm>

#include "gluebound/props/Destroyable.h"
#include "gluebound/props/PropActions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered =
    gb::RegisterType<DestroyOnCollision>("DestroyOnCollision").Field("DamagePerSecond", &DestroyOnCollision::DamagePerSecond);

// Looks upward from the collider's object, so a collider on a child part counts for the
// destroyable above it.
Destroyable* DestroyableOf(const gb::Collision& collision) {
  if (!collision.collider) return nullptr;
  return collision.collider->gameObject().GetComponentInParent<Destroyable>();
}
}  // namespace

void DestroyOnCollision::OnCollisionEnter(const gb::Collision& collision) {
  Destroyable* destroyable = DestroyableOf(collision);
  if (!destroyable) return;
  const gb::Ref<Destroyable> ref = destroyable;
  if (std::find(_currentDestroyables.begin(), _currentDestroyables.end(), ref) == _currentDestroyables.end()) {
    _currentDestroyables.push_back(ref);
    PropActions::Note(engine(), "DestroyOnCollision");
  }
}

void DestroyOnCollision::OnCollisionExit(const gb::Collision& collision) {
  Destroyable* destroyable = DestroyableOf(collision);
  if (!destroyable) return;
  std::erase(_currentDestroyables, gb::Ref<Destroyable>(destroyable));
}

void DestroyOnCollision::Update() {
  // Scaled by frame time: at 100 per second, a frame of 0.02 s deals 2.
  const float damage = DamagePerSecond * engine().time().deltaTime;
  // Runs from the back, because erasing entry i shifts only the entries after it, which have
  // already been handled.
  for (std::size_t i = _currentDestroyables.size(); i-- > 0;) {
    Destroyable* destroyable = _currentDestroyables[i].Get();
    if (!destroyable || destroyable->Hit(damage))
      _currentDestroyables.erase(_currentDestroyables.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace gluebound
