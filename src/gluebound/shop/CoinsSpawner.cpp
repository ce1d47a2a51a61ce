/*
 * Throws out a burst of physical coins that scatter, rest for a moment and then fly to a screen
 * counter, each adding its value to the level money. Spawn starts Burst, which plays one clip and
 * starts a separate CoinRoutine per coin at intervals, so the coins live side by side. Each coin
 * is held through a Ref, because it can be destroyed during a wait and has to be checked
 * afterwards. Awake must run first to provide the audio source.
 */
#include "gluebound/shop/CoinsSpawner.h"

#include <cmath>

#include "gluebound/effects/WorldToUi.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/helpers/MissingPartLog.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<CoinsSpawner>("CoinsSpawner")
                            .Field("SpawnTarget", &CoinsSpawner::SpawnTarget)
                            .Field("CoinsClips", &CoinsSpawner::CoinsClips)
                            .Field("CoinPrefab", &CoinsSpawner::CoinPrefab)
                            .References(gb::kTemplateReference)
                            .Field("SpawnRndRadius", &CoinsSpawner::SpawnRndRadius, 0, 1000)
                            .Field("MinCoinValue", &CoinsSpawner::MinCoinValue)
                            .Field("MaxCoinValue", &CoinsSpawner::MaxCoinValue)
                            .Field("MinCoins", &CoinsSpawner::MinCoins, 0, 1000)
                            .Field("MaxCoins", &CoinsSpawner::MaxCoins, 0, 1001)
                            .Field("SingleItem", &CoinsSpawner::SingleItem)
                            .Field("DelayBetweenSpawnMin", &CoinsSpawner::DelayBetweenSpawnMin, 0, 60)
                            .Field("DelayBetweenSpawnMax", &CoinsSpawner::DelayBetweenSpawnMax, 0, 60)
                            .Field("DelayMoveToUIMin", &CoinsSpawner::DelayMoveToUIMin, 0, 60)
                            .Field("DelayMoveToUIMax", &CoinsSpawner::DelayMoveToUIMax, 0, 60);

constexpr float kShrinkSeconds = 0.2f;
constexpr float kFaceCameraSeconds = 1.0f;
// A coin's face is its local y (a flat cylinder): turned so, y points back at the camera.
const glm::quat kFaceUp = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));

// A uniform random integer of [min, max); equal bounds (or a max below min) give min.
int RangeOrMin(gb::Random& random, int min, int max) { return max > min ? random.Range(min, max) : min; }

// A uniform random rotation (Shoemake's three-number method).
glm::quat RandomRotation(gb::Random& random) {
  // The factor 6.2831853 is a full turn in radians. The squares of a and b add up to 1, so the
  // four parts already form a unit quaternion and normalizing only removes rounding error.
  const float u1 = random.Value(), u2 = random.Value() * 6.2831853f, u3 = random.Value() * 6.2831853f;
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return glm::normalize(glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace

void CoinsSpawner::Awake() {
  gb::AudioSource* source = gameObject().GetComponent<gb::AudioSource>();
  // A source already on the object is reused, though its blend is overwritten below.
  if (!source) source = gameObject().AddComponent<gb::AudioSource>();
  // Fully 3D: the burst is heard where the enemy falls.
  source->spatialBlend = 1;
  audioSource = source;
}

// Looks the model up at each call and keeps no pointer; the result is null when there is no
// source.
GameModel* CoinsSpawner::Model() const {
  GameModelSource* source = GameModelSource::Find(engine());
  return source ? source->GameModel() : nullptr;
}

void CoinsSpawner::Spawn() {
  if (SingleItem && _singleItemSpawned) return;
  // Set even while `SingleItem` is off, so switching it on after a burst blocks the next one.
  _singleItemSpawned = true;
  StartRoutine(Burst());
}

gb::Routine CoinsSpawner::Burst() {
  gb::Random& random = engine().platform().random();
  if (!CoinsClips.empty() && audioSource) {
    // The upper bound is exclusive, so the index stays within the list. A null entry makes the
    // burst silent but does not stop the coins.
    gb::AudioClip* clip = CoinsClips[static_cast<std::size_t>(random.Range(0, static_cast<int>(CoinsClips.size())))];
    if (clip) audioSource->PlayOneShot(clip);
  }
  // `MaxCoins` is exclusive: 3 and 6 give 3, 4 or 5 coins, while 3 and 3 give 3. That is why its
  // registered limit is 1001 against 1000 for `MinCoins`.
  const int count = RangeOrMin(random, MinCoins, MaxCoins);
  for (int i = 0; i < count; ++i) {
    // Read again for each coin, so the burst follows a moving target and falls back to this object
    // once the target is gone.
    const gb::GameObject* centre = SpawnTarget ? SpawnTarget.Get() : &gameObject();
    const glm::vec3 position = centre->transform().position() + random.InsideUnitSphere() * SpawnRndRadius;
    const glm::quat rotation = RandomRotation(random);
    const int value = RangeOrMin(random, MinCoinValue, MaxCoinValue);
    // Started without being awaited; otherwise each coin would have to finish before the next
    // appeared.
    StartRoutine(CoinRoutine(position, rotation, value));
    // A maximum below the minimum is raised to it, so 0.1 and 0 give a steady 0.1 seconds.
    co_await gb::WaitForSeconds{random.Range(DelayBetweenSpawnMin, std::max(DelayBetweenSpawnMin, DelayBetweenSpawnMax))};
  }
}

gb::Routine CoinsSpawner::CoinRoutine(glm::vec3 position, glm::quat rotation, int value) {
  if (CoinPrefab.empty()) {
    LogMissingPartOnce(engine(), "CoinsSpawner: no CoinPrefab, no coins are made");
    co_return;
  }
  gb::GameObject* made = gb::Instantiate(CoinPrefab, position, rotation);
  if (!made) co_return;
  gb::Ref<gb::GameObject> coin(made);
  gb::Random& random = engine().platform().random();
  if (auto* body = made->GetComponent<gb::Rigidbody>()) {
    const glm::vec3 spread = random.OnUnitSphere();
    // A velocity change ignores the body's mass. Every coin gets the same upward 2, and sideways
    // at most 2, because x and z come from a unit vector.
    body->AddForce({2 * spread.x, 2, 2 * spread.z}, gb::ForceMode::VelocityChange);
  }
  co_await gb::WaitForSeconds{random.Range(DelayMoveToUIMin, std::max(DelayMoveToUIMin, DelayMoveToUIMax))};
  if (!coin) co_return;

  WorldToUi* mover = WorldToUi::GetWorldToUI(kCounterId);
  if (!mover) {
    // No counter to fly to: the coin counts where it lies.
    // One literal: GCC 12 warns falsely about a concatenation inlined into a coroutine frame.
    LogMissingPartOnce(engine(), "CoinsSpawner: no WorldToUi 'coins' in the scenes; coins count at once, without flying");
    // Credited before the shrink, so a coin destroyed during the animation has already counted.
    if (GameModel* model = Model()) model->AddLevelMoney(value);
    co_await gb::TweenManager::Of(engine()).DOScale(coin->transform(), 0.0f, kShrinkSeconds);
    if (coin) engine().Destroy(coin.Get());
    co_return;
  }
  // The collider and body go before the flight, so that contacts and gravity do not work against
  // the mover.
  if (auto* collider = coin->GetComponentInChildren<gb::Collider>()) engine().Destroy(collider);
  if (auto* body = coin->GetComponent<gb::Rigidbody>()) engine().Destroy(body);
  // Turns the coin's face to the camera over one second while it flies. The target is the camera's
  // rotation at this moment and does not follow later turns; without a main camera the coin keeps
  // its own.
  if (gb::Camera* camera = gb::Camera::main(engine()))
    gb::TweenManager::Of(engine())
        .DORotateQuaternion(coin->transform(), camera->transform().rotation() * kFaceUp, kFaceCameraSeconds)
        .SetEase(gb::Ease::OutBack);
  // The model is asked on arrival: a coin that lands after the level ended still counts, and one
  // destroyed with its level never calls back.
  gb::Engine* owner = &engine();
  mover->MoveObject(*coin.Get(), [owner, value](gb::GameObject*) {
    GameModelSource* source = GameModelSource::Find(*owner);
    if (GameModel* model = source ? source->GameModel() : nullptr) model->AddLevelMoney(value);
  });
}

}  // namespace gluebound
