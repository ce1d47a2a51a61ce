#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Rigidbody;
}

namespace gluebound {

class Enemy;

/// Which enemy a bone's body belongs to, for the whole game: each lookup registers the bodies
/// beneath it at `Start` (the first registration of a body wins) and withdraws them when it goes.
/// The lookup stands for its enemy's ragdoll. Registered as "EnemyPartsLookup".
class EnemyPartsLookup : public gb::Component {
public:
  /// Keyed by the instance id of a bone's object.
  using LookupCache = std::unordered_map<int, EnemyPartsLookup*>;
  using EnemyCache = std::unordered_map<int, gb::Ref<Enemy>>;

  gb::Ref<Enemy> EnemyController;

  /// The enemy owning `body`, or null.
  static Enemy* GetOwnerEnemy(const gb::Rigidbody* body);
  /// The lookup (the ragdoll) owning `body`, or null.
  static EnemyPartsLookup* GetOwner(const gb::Rigidbody* body);
  /// Replaces both maps with new empty ones (a level starts with no enemies known).
  static void ClearCache();
  static void Init() { ClearCache(); }
  static const LookupCache& globalCache();
  static const EnemyCache& globalEnemyCache();

  void Start() override;
  void OnDestroy() override;

private:
  std::vector<int> _registered;  // instance ids of the bone objects this lookup registered
};

}  // namespace gluebound
