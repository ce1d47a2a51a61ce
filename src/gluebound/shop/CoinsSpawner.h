#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gb {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace gb

namespace gluebound {

class GameModel;
class WorldToUi;

/// Bursts world coins where an enemy is defeated or a victim rescued: each coin is thrown up,
/// tumbles for a moment and then flies into the coin counter (the `WorldToUi` mover with id
/// `kCounterId`), adding its value to the level's tally (GameModel::AddLevelMoney) when it
/// arrives. A coin destroyed before it arrives (its level unloaded) adds nothing. Without a mover
/// a coin adds its value at once, shrinks and goes (logged once). Registered as "CoinsSpawner".
class CoinsSpawner : public gb::Component {
public:
  gb::Ref<gb::GameObject> SpawnTarget;   ///< centre of the spawn area; this object when not set
  std::vector<gb::AudioClip*> CoinsClips;  ///< one plays at random per burst
  std::string CoinPrefab;                ///< the world coin template; must carry a rigid body
  float SpawnRndRadius = 1;
  int MinCoinValue = 1;
  int MaxCoinValue = 8;  ///< exclusive
  int MinCoins = 1;
  int MaxCoins = 8;  ///< exclusive
  bool SingleItem = false;  ///< bursts at most once in its life
  float DelayBetweenSpawnMin = 0.01f;  ///< seconds after each coin
  float DelayBetweenSpawnMax = 0.03f;
  float DelayMoveToUIMin = 1;  ///< seconds a coin tumbles in the world before it flies
  float DelayMoveToUIMax = 2;

  /// The `WorldToUi` id of the coin counter's mover.
  static constexpr const char* kCounterId = "coins";

  /// Starts one burst; nothing when SingleItem is set and it already burst.
  void Spawn();

  void Awake() override;

private:
  gb::Routine Burst();
  gb::Routine CoinRoutine(glm::vec3 position, glm::quat rotation, int value);
  GameModel* Model() const;

  gb::Ref<gb::AudioSource> audioSource;
  bool _singleItemSpawned = false;
};

}  // namespace gluebound
