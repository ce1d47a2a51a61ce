/*
 * Sets frame pacing and serves haptics, clicks and one-shot sounds. The static entry points go
 * through `Instance()`, which may create the core, whose `Awake` then secures an audio source.
 * Haptics also depend on the model source found at that moment.
 */
#include "gluebound/framework/core/HyperCore.h"

#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/core/HapticConfigManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {
namespace {

const bool registered =
    gb::RegisterType<HyperCore>("HyperCore").Field("TargetFrameRate", &HyperCore::TargetFrameRate, -1.0, 1000.0);

}  // namespace

void HyperCore::Awake() {
  // Pacing by frame rate rather than by the display: phones run at 60 even on faster screens.
  gb::Application& application = gameObject().engine().platform().application();
  application.SetVSyncCount(0);
  // Applied only here: changing `TargetFrameRate` after `Awake` has no effect on the pacing.
  application.SetTargetFrameRate(TargetFrameRate);
  _audioSource = gameObject().GetComponent<gb::AudioSource>();
  if (!_audioSource) _audioSource = gameObject().AddComponent<gb::AudioSource>();
}

GameModel* HyperCore::gameModel() const {
  // The boot scene may create the core before the controller has its model: never keep a miss.
  const GameModelSource* source = GameModelSource::Find(gameObject().engine());
  return source ? source->GameModel() : nullptr;
}

void HyperCore::Vibrate(gb::HapticType type) {
  gb::Engine& engine = Instance()->gameObject().engine();
  const GameModelSource* source = GameModelSource::Find(engine);
  if (source && source->VibrationEnabled()) engine.platform().haptics().Play(type);
}

void HyperCore::Click() {
  gb::Log::Info("CLICK");
  Vibrate(HapticConfigManager::Config().Click);
  // Sound is independent of the vibration setting, which gates only the haptic above.
  if (gb::AudioSource* source = Instance()->audioSource()) source->Play();
}

void HyperCore::Play(gb::AudioClip* clip, float delay) {
  HyperCore* core = Instance();
  if (delay > 0) {
    // The routine runs on the core, not on the caller, which need not outlive the delay. A delay
    // of 0.5 takes this path; 0 or -1 plays at once.
    core->StartRoutine(core->PlayLater(clip, delay));
    return;
  }
  if (gb::AudioSource* source = core->audioSource()) source->PlayOneShot(clip);
}

gb::Routine HyperCore::PlayLater(gb::Ref<gb::AudioClip> clip, float delay) {
  co_await gb::WaitForSeconds{delay};
  // The source is read after the wait, so one destroyed meanwhile is skipped.
  if (gb::AudioSource* source = audioSource()) source->PlayOneShot(clip.Get());
}

}  // namespace gluebound
