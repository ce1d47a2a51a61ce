#pragma once

#include <vector>

#include "gluebound/framework/helpers/Range.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gb {
class AudioClip;
class AudioSource;
class GameObject;
struct Collision;
}  // namespace gb

namespace gluebound {

class Enemy;

/// The enemy's voice and body: a shout when it turns angry, struggling while bound, a thud the
/// first time each bone hits an obstacle, a cry on death. Sits beside `Enemy`. Registered as
/// "EnemySounds".
class EnemySounds : public gb::Component {
public:
  // One is picked at random each time; an empty list stays silent.
  std::vector<gb::AudioClip*> angerSounds;
  std::vector<gb::AudioClip*> struggleSounds;
  std::vector<gb::AudioClip*> hitSounds;
  std::vector<gb::AudioClip*> deathSounds;
  /// Seconds between struggle sounds, drawn each time.
  Range struggleDelay{1, 4};
  /// Impulse a bone must take from an obstacle to sound.
  float hitMagnitudeThreshold = 2;
  // Only the death sound applies its volume; the others play at full volume.
  float angerVolume = 1;
  float struggleVolume = 1;
  float hitVolume = 1;
  float deathVolume = 1;

  bool struggling() const { return _struggling; }

  void Awake() override;
  void OnDestroy() override;

private:
  void OnBoneHit(const gb::Collision& collision);
  void OnAnger();
  void OnBound();
  void OnKilled();
  gb::Routine Struggle();
  void PlayRandom(const std::vector<gb::AudioClip*>& clips, float volume = 1);

  gb::Ref<gb::AudioSource> _audioSource;
  gb::Ref<Enemy> _enemy;
  std::vector<gb::Ref<gb::GameObject>> _usedObstacles;
  gb::RoutineHandle _struggleRoutine;
  bool _canHit = true;
  bool _struggling = false;
  gb::SubscriptionId _angerId = 0, _boundId = 0, _killedId = 0;
};

}  // namespace gluebound
