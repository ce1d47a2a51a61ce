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
class Rigidbody;
}  // namespace gb

namespace gluebound {

class ObstacleSound;
class Tape;

/// The sounds of one tape: a pull sound while it is stretched (one step up or down a list from short to
/// long), a throw sound, the snap of what it sticks to, and the crackle of an electric tape. Sits beside
/// `Tape` on the tape template. Registered as "TapeSounds".
class TapeSounds : public gb::Component {
public:
  /// Stretching sounds from short to long; an empty list stays silent.
  std::vector<gb::AudioClip*> pullSounds;
  /// One is picked at random at the throw.
  std::vector<gb::AudioClip*> throwSounds;
  gb::AudioClip* electricStartSound = nullptr;
  /// One is picked at random every `electricDelayRange` seconds.
  std::vector<gb::AudioClip*> electricSounds;
  Range electricDelayRange{1, 2};
  float electricityVolume = 1;
  /// Seconds after the first snap at which the crackle ends.
  float maxElectricityTime = 3;
  /// Seconds after the first snap after which snaps are silent.
  float maxSnapTime = 2;
  /// The snap of a body that has no `ObstacleSound` of its own.
  gb::Ref<ObstacleSound> thisObstacleSound;

  int lastPullSoundPlayedIndex() const { return _lastPullSoundPlayedIndex; }
  bool electricStarted() const { return _electricStarted; }
  bool electricityRunning() const { return static_cast<bool>(_electricityRoutine); }
  bool hasFirstSnap() const { return _hasFirstSnap; }
  float firstSnapTimeElapsed() const { return _firstSnapTimeElapsed; }

  /// Stops the crackle of this tape, if it runs.
  void StopElectricity();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void OnSizeChanged(float diff, float sizePercent);
  void OnThrow();
  void OnBodyAttached(const std::vector<gb::Rigidbody*>& bodies);
  void PlayOnce(gb::AudioClip* clip, float volume = 1);
  void PlayRandom(const std::vector<gb::AudioClip*>& clips, float volume = 1);
  gb::Routine Electricity();

  float _firstSnapTimeElapsed = 0;
  bool _hasFirstSnap = false;
  gb::Ref<gb::AudioSource> _audioSource;
  gb::Ref<Tape> _tape;
  int _lastPullSoundPlayedIndex = 0;
  bool _electricStarted = false;
  gb::RoutineHandle _electricityRoutine;
  gb::SubscriptionId _sizeId = 0, _throwId = 0, _attachId = 0;
};

}  // namespace gluebound
