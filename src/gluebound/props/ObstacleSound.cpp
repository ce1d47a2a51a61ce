/*
 * Plays a random clip when a tape snaps on or a collision is hard enough. Update advances the
 * timers, SnapTape and OnCollisionEnter each check their own delay, and both end in Play, which
 * applies the shared conditions: start delay, visibility and a usable clip. The audio source is
 * found or added only when a clip is really about to play.
 */
#include "gluebound/props/ObstacleSound.h"

#include "gluebound/framework/helpers/ListEx.h"
#include "gluebound/props/PropActions.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ObstacleSound>("ObstacleSound")
                            .Field("soundClips", &ObstacleSound::soundClips)
                            .Field("volume", &ObstacleSound::volume, 0.0, 1.0)
                            .Field("startDelay", &ObstacleSound::startDelay, 0.0, 3600.0)
                            .Field("snapDelay", &ObstacleSound::snapDelay, 0.0, 3600.0)
                            .Field("PlayOnCollision", &ObstacleSound::PlayOnCollision)
                            .Field("collisionMagnitudeThreshold", &ObstacleSound::collisionMagnitudeThreshold, 0.0, 1e9)
                            .Field("singleShotLayerMask", &ObstacleSound::singleShotLayerMask)
                            .Field("collisionDelay", &ObstacleSound::collisionDelay, 0.0, 3600.0);
}  // namespace

void ObstacleSound::Start() { _startDelayLeft = startDelay; }

// Two timers count up since the last trigger, while the start delay counts down to zero and below.
void ObstacleSound::Update() {
  const float dt = engine().time().deltaTime;
  _snapTimeElapsed += dt;
  _collisionTimeElapsed += dt;
  _startDelayLeft -= dt;
}

// Keeps the source it finds for later calls; should that source be destroyed, the Ref reads null
// and the search runs again.
gb::AudioSource* ObstacleSound::Source() {
  if (gb::AudioSource* source = _audioSource.Get()) return source;
  gb::AudioSource* source = gameObject().GetComponent<gb::AudioSource>();
  if (!source) {
    source = gameObject().AddComponent<gb::AudioSource>();
    source->spatialBlend = 1;
  }
  _audioSource = source;
  return source;
}

void ObstacleSound::Play() {
  if (_startDelayLeft > 0) return;
  // Only a renderer that is not visible silences the object; one without a MeshRenderer still
  // plays.
  if (const auto* renderer = gameObject().GetComponent<gb::MeshRenderer>(); renderer && !renderer->isVisible()) return;
  if (soundClips.empty()) return;
  // Two tests, because the optional can be empty and the clip inside it can be null.
  if (std::optional<gb::AudioClip*> clip = ListEx::RandomElement(soundClips); clip && *clip) {
    PropActions::Note(engine(), "ObstacleSound");
    Source()->PlayOneShot(*clip, volume);
  }
}

void ObstacleSound::SnapTape() {
  // With snapDelay 0.5, a tape 0.3 s after the last accepted one is ignored and does not restart
  // the wait.
  if (!(_snapTimeElapsed > snapDelay)) return;
  Play();
  // Restarts the wait whether or not Play made a sound.
  _snapTimeElapsed = 0;
}

void ObstacleSound::OnCollisionEnter(const gb::Collision& collision) {
  const gb::GameObject* other = collision.gameObject;
  // Each layer is one bit of the mask: layer 3 matches when the bit of value 8 is set. A single
  // flag serves all masked layers, so after one of them has sounded the others stay silent too,
  // while unmasked layers go on playing.
  const bool single = other && (singleShotLayerMask & (1u << other->layer())) != 0;
  // Tests enabled() itself, so a disabled component stays silent even when the callback reaches
  // it.
  if ((single && _singleShotPlayed) || !enabled() || !PlayOnCollision) return;
  // Impulse grows with mass as well as speed, so a heavy body passes the threshold at a lower
  // speed than a light one. A hit that is too weak leaves the timer running.
  if (glm::length(collision.impulse) > collisionMagnitudeThreshold && _collisionTimeElapsed > collisionDelay) {
    _collisionTimeElapsed = 0;
    Play();
    if (single) _singleShotPlayed = true;
  }
}

}  // namespace gluebound
