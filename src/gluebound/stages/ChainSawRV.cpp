/*
 * Moves the saw vertically in a routine that Move starts once. The routine reads Speed and the
 * pause flag each frame, so other code steers it just by changing them. Sound runs alongside:
 * SetPause sets the volume at once, while FadeSound tweens it, and both first kill the tween
 * running on the source.
 */
#include "gluebound/stages/ChainSawRV.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ChainSawRV>("ChainSawRV")
                            .Field("Speed", &ChainSawRV::Speed, -1000.0, 1000.0)
                            .Field("TargetHeight", &ChainSawRV::TargetHeight, -10000.0, 10000.0)
                            .Field("MoveDuration", &ChainSawRV::MoveDuration, 0.0, 1000.0)
                            .Field("MoveEase", &ChainSawRV::MoveEase, 0, 30);
}  // namespace

void ChainSawRV::Awake() {
  audioSource = gameObject().GetComponent<gb::AudioSource>();
  if (const gb::AudioSource* source = audioSource.Get()) defaultVolume = source->volume;
  _body = gameObject().GetComponent<gb::Rigidbody>();
}

void ChainSawRV::SetPause(bool pause) {
  _isPause = pause;
  if (gb::AudioSource* source = audioSource.Get()) {
    // A fade still running would keep writing the volume and undo the value set next.
    gb::TweenManager::Of(engine()).Kill(*source);
    source->volume = pause ? 0.0f : defaultVolume;
  }
}

void ChainSawRV::Move() {
  if (_started) return;
  _started = true;
  StartRoutine(MoveRoutine());
}

void ChainSawRV::FadeSound() {
  gb::AudioSource* source = audioSource.Get();
  if (!source) return;
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  tweens.Kill(*source);
  tweens.To(*source, source->volume, 0.0f, kFadeSeconds, [source](float v) { source->volume = v; });
}

gb::Routine ChainSawRV::MoveRoutine() {
  _moving = true;
  const float h0 = transform().position().y;
  if (gb::AudioSource* source = audioSource.Get()) source->Play();
  float t = 0;
  // Speed is tested even while paused. Once it reaches 0 the routine ends for good, since _started
  // keeps Move from starting another.
  while (Speed > 0) {
    if (!_isPause) {
      // Speed scales progress, not height. With Speed 0.5, MoveDuration 10 and a linear ease, 4
      // seconds give t = 2 and e = 0.2, so a saw going from height 1 to 6 is at 2.
      t += engine().time().deltaTime * Speed;
      // A duration of 0 counts as finished, so the saw jumps to its target in the first unpaused
      // frame.
      const float e = gb::EvaluateCurve(MoveEase, MoveDuration > 0 ? std::clamp(t / MoveDuration, 0.0f, 1.0f) : 1.0f);
      glm::vec3 at = transform().position();
      at.y = h0 + (TargetHeight - h0) * e;
      transform().SetPosition(at);
      if (e >= 1) break;
    }
    co_await gb::NextFrame{};
  }
  FadeSound();
  _moving = false;
}

}  // namespace gluebound
