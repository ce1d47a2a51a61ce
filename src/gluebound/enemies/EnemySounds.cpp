/*
 * Turns the enemy's events and its bones' collisions into sounds on one audio source. Awake
 * subscribes to the enemy and puts a relay on every body found beneath it, and OnDestroy undoes
 * both links. The first bind starts an endless struggle routine, and the kill stops it and shuts
 * out further thuds and struggling.
 */
#include "gluebound/enemies/EnemySounds.h"

#include <algorithm>

#include "gluebound/enemies/BoneCollisionProvider.h"
#include "gluebound/enemies/Enemy.h"
#include "gluebound/framework/helpers/ListEx.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<EnemySounds>("EnemySounds")
                            .Field("angerSounds", &EnemySounds::angerSounds)
                            .Field("struggleSounds", &EnemySounds::struggleSounds)
                            .Field("hitSounds", &EnemySounds::hitSounds)
                            .Field("deathSounds", &EnemySounds::deathSounds)
                            .Field("struggleDelay", &EnemySounds::struggleDelay)
                            .Field("hitMagnitudeThreshold", &EnemySounds::hitMagnitudeThreshold, 0.0, 1e6)
                            .Field("angerVolume", &EnemySounds::angerVolume, 0.0, 1.0)
                            .Field("struggleVolume", &EnemySounds::struggleVolume, 0.0, 1.0)
                            .Field("hitVolume", &EnemySounds::hitVolume, 0.0, 1.0)
                            .Field("deathVolume", &EnemySounds::deathVolume, 0.0, 1.0);
}  // namespace

void EnemySounds::Awake() {
  _enemy = gameObject().GetComponent<Enemy>();
  if (Enemy* enemy = _enemy.Get()) {
    _angerId = enemy->OnAnger.Subscribe([this](Enemy*) { OnAnger(); });
    _boundId = enemy->OnBound.Subscribe([this](Enemy*) { OnBound(); });
    _killedId = enemy->OnKilled.Subscribe([this](Enemy*) { OnKilled(); });
  }
  for (gb::Rigidbody* body : gameObject().GetComponentsInChildren<gb::Rigidbody>(true)) {
    // Collisions are received on the bones' own objects, so each gets a relay that calls back into
    // this component.
    auto* relay = body->gameObject().AddComponent<BoneCollisionProvider>();
    relay->enterCallback = [this](const gb::Collision& collision) { OnBoneHit(collision); };
  }
  gb::AudioSource* source = gameObject().GetComponent<gb::AudioSource>();
  _audioSource = source ? source : gameObject().AddComponent<gb::AudioSource>();
}

void EnemySounds::OnDestroy() {
  // The enemy may already be gone at this point, in which case there is nothing to unsubscribe
  // from.
  if (Enemy* enemy = _enemy.Get()) {
    enemy->OnAnger.Unsubscribe(_angerId);
    enemy->OnBound.Unsubscribe(_boundId);
    enemy->OnKilled.Unsubscribe(_killedId);
  }
  // The relays outlive this component when only it is removed: they must not call into it.
  for (gb::Rigidbody* body : gameObject().GetComponentsInChildren<gb::Rigidbody>(true))
    for (BoneCollisionProvider* relay : body->gameObject().GetComponents<BoneCollisionProvider>())
      relay->enterCallback = nullptr;
}

void EnemySounds::PlayRandom(const std::vector<gb::AudioClip*>& clips, float volume) {
  gb::AudioSource* source = _audioSource.Get();
  if (clips.empty() || !source) return;
  // Both an empty pick and a null entry in the list end in silence.
  if (std::optional<gb::AudioClip*> clip = ListEx::RandomElement(clips); clip && *clip)
    source->PlayOneShot(*clip, volume);
}

void EnemySounds::OnBoneHit(const gb::Collision& collision) {
  gb::GameObject* other = collision.gameObject;
  if (!other || other->layer() != gb::PhysicsLayers::NameToLayer("Obstacle")) return;
  // The impulse must exceed the threshold: at the default 2, an impulse of exactly 2 makes no
  // sound and does not use up the obstacle.
  if (!_canHit || !(glm::length(collision.impulse) > hitMagnitudeThreshold)) return;
  const gb::Ref<gb::GameObject> ref = other;
  // The list is shared by all bones, so an obstacle sounds once per enemy: after a hand hits a
  // crate, a foot hitting the same crate is silent.
  if (std::find(_usedObstacles.begin(), _usedObstacles.end(), ref) != _usedObstacles.end()) return;
  PlayRandom(hitSounds);
  _usedObstacles.push_back(ref);
}

void EnemySounds::OnAnger() { PlayRandom(angerSounds); }

void EnemySounds::OnBound() {
  // Later binds must not start a second routine, as only one handle is kept to stop. A bind
  // reported after the kill is ignored too.
  if (_struggling || !_canHit) return;
  _struggling = true;
  _struggleRoutine = StartRoutine(Struggle());
}

gb::Routine EnemySounds::Struggle() {
  // The wait comes before the sound, so a bind is followed by a pause, 1 to 4 seconds by default.
  // The loop has no exit of its own; OnKilled ends it.
  for (;;) {
    co_await gb::WaitForSeconds{struggleDelay.Random()};
    PlayRandom(struggleSounds);
  }
}

void EnemySounds::OnKilled() {
  if (_struggling) StopRoutine(_struggleRoutine);
  PlayRandom(deathSounds, deathVolume);
  _canHit = false;
}

}  // namespace gluebound
