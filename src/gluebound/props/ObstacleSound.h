#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsLayers.h"

namespace gb {
class AudioClip;
class AudioSource;
struct Collision;
}  // namespace gb

namespace gluebound {

/// The sound of an obstacle: when a tape snaps onto it (`SnapTape`, at most every `snapDelay`) and,
/// with `PlayOnCollision`, when something hits it hard enough (at most every `collisionDelay`; a
/// body on a layer of `singleShotLayerMask` only once for the obstacle's life). Silent for
/// `startDelay` after start and while its renderer is out of sight. Registered as "ObstacleSound".
class ObstacleSound : public gb::Component {
public:
  /// One is picked at random each time; an empty list stays silent.
  std::vector<gb::AudioClip*> soundClips;
  float volume = 1;
  float startDelay = 0;
  float snapDelay = 0.2f;
  bool PlayOnCollision = false;
  /// Impulse a contact needs to sound.
  float collisionMagnitudeThreshold = 20;
  gb::LayerMask singleShotLayerMask = 0;
  float collisionDelay = 0.2f;

  bool singleShotPlayed() const { return _singleShotPlayed; }

  /// A random clip of `soundClips`, unless the start delay runs or the obstacle is out of sight.
  void Play();
  /// A tape snapped onto the obstacle.
  void SnapTape();

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const gb::Collision& collision) override;

private:
  gb::AudioSource* Source();

  float _snapTimeElapsed = 0;
  float _collisionTimeElapsed = 0;
  float _startDelayLeft = 0;
  bool _singleShotPlayed = false;
  gb::Ref<gb::AudioSource> _audioSource;
};

}  // namespace gluebound
