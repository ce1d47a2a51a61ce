#include "gluebound/enemies/EnemyPartsLookup.h"

#include "gluebound/enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered =
    gb::RegisterType<EnemyPartsLookup>("EnemyPartsLookup").Field("EnemyController", &EnemyPartsLookup::EnemyController);

// Keyed by the instance id of the bone's object.
std::unordered_map<int, EnemyPartsLookup*>& GlobalCache() {
  static std::unordered_map<int, EnemyPartsLookup*> cache;
  return cache;
}

}  // namespace

Enemy* EnemyPartsLookup::GetOwnerEnemy(const gb::Rigidbody* body) {
  EnemyPartsLookup* owner = GetOwner(body);
  return owner ? owner->EnemyController.Get() : nullptr;
}

EnemyPartsLookup* EnemyPartsLookup::GetOwner(const gb::Rigidbody* body) {
  if (!body) return nullptr;
  auto it = GlobalCache().find(body->gameObject().GetInstanceID());
  return it == GlobalCache().end() ? nullptr : it->second;
}

void EnemyPartsLookup::ClearCache() { GlobalCache().clear(); }

void EnemyPartsLookup::Start() {
  for (gb::Rigidbody* body : gameObject().GetComponentsInChildren<gb::Rigidbody>(true)) {
    const int key = body->gameObject().GetInstanceID();
    if (GlobalCache().emplace(key, this).second) _registered.push_back(key);
  }
}

void EnemyPartsLookup::OnDestroy() {
  // A lookup that goes must not be answered for its bones any more.
  for (int key : _registered) {
    auto it = GlobalCache().find(key);
    if (it != GlobalCache().end() && it->second == this) GlobalCache().erase(it);
  }
  _registered.clear();
}

}  // namespace gluebound
