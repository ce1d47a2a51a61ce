/*
 * Keeps two game-wide maps, from a bone object's instance id to its lookup and to its enemy. Start
 * fills both, OnDestroy takes the entries out, and the static getters only read them. The two maps
 * must change together, since a body's lookup and enemy are asked for separately.
 */
#include "gluebound/enemies/EnemyPartsLookup.h"

#include "gluebound/enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered =
    gb::RegisterType<EnemyPartsLookup>("EnemyPartsLookup").Field("EnemyController", &EnemyPartsLookup::EnemyController);

std::unique_ptr<EnemyPartsLookup::LookupCache>& LookupMap() {
  static std::unique_ptr<EnemyPartsLookup::LookupCache> cache = std::make_unique<EnemyPartsLookup::LookupCache>();
  return cache;
}

std::unique_ptr<EnemyPartsLookup::EnemyCache>& EnemyMap() {
  static std::unique_ptr<EnemyPartsLookup::EnemyCache> cache = std::make_unique<EnemyPartsLookup::EnemyCache>();
  return cache;
}

}  // namespace

const EnemyPartsLookup::LookupCache& EnemyPartsLookup::globalCache() { return *LookupMap(); }

const EnemyPartsLookup::EnemyCache& EnemyPartsLookup::globalEnemyCache() { return *EnemyMap(); }

Enemy* EnemyPartsLookup::GetOwnerEnemy(const gb::Rigidbody* body) {
  if (!body) return nullptr;
  auto it = EnemyMap()->find(body->gameObject().GetInstanceID());
  return it == EnemyMap()->end() ? nullptr : it->second.Get();
}

EnemyPartsLookup* EnemyPartsLookup::GetOwner(const gb::Rigidbody* body) {
  if (!body) return nullptr;
  auto it = LookupMap()->find(body->gameObject().GetInstanceID());
  return it == LookupMap()->end() ? nullptr : it->second;
}

void EnemyPartsLookup::ClearCache() {
  // The old maps are freed here, so a reference taken earlier from globalCache or globalEnemyCache
  // must not be used afterwards.
  LookupMap() = std::make_unique<LookupCache>();
  EnemyMap() = std::make_unique<EnemyCache>();
}

void EnemyPartsLookup::Start() {
  for (gb::Rigidbody* body : gameObject().GetComponentsInChildren<gb::Rigidbody>(true)) {
    const int key = body->gameObject().GetInstanceID();
    // A key that is already taken belongs to another lookup, so it is neither overwritten nor
    // remembered for removal.
    if (!LookupMap()->emplace(key, this).second) continue;
    EnemyMap()->emplace(key, EnemyController);
    _registered.push_back(key);
  }
}

void EnemyPartsLookup::OnDestroy() {
  // A lookup that goes must not be answered for its bones any more.
  for (int key : _registered) {
    auto it = LookupMap()->find(key);
    // After ClearCache the key may be missing or claimed by a newer lookup; that entry must stay.
    if (it == LookupMap()->end() || it->second != this) continue;
    LookupMap()->erase(it);
    EnemyMap()->erase(key);
  }
  _registered.clear();
}

}  // namespace gluebound
