#include "gluebound/framework/core/HyperCore.h"

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameControllerLookup.h"
#include "gluebound/framework/core/HapticConfigManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {
namespace {

const bool registered =
    gb::RegisterType<HyperCore>("HyperCore").Field("TargetFrameRate", &HyperCore::TargetFrameRate, -1.0, 1000.0);

}  // namespace

void HyperCore::Awake() {
  // Pacing by frame rate rather than by the display: phones run at 60 even on faster screens.
  gb::Application::SetVSyncCount(0);
  gb::Application::SetTargetFrameRate(TargetFrameRate);
  gb::Haptics::Init();
  _gameModel = GameControllerLookup::FindModel();
  _audioSource = gameObject().GetComponent<gb::AudioSource>();
  if (!_audioSource) _audioSource = gameObject().AddComponent<gb::AudioSource>();
}

GameModel* HyperCore::gameModel() {
  // The boot scene may create the core before the controller has its model; look again.
  if (!_gameModel) _gameModel = GameControllerLookup::FindModel();
  return _gameModel;
}

void HyperCore::Vibrate(gb::HapticType type) {
  const GameModel* model = Instance()->gameModel();
  if (model && model->VibrationEnabled) gb::Haptics::Play(type);
}

void HyperCore::Click() {
  gb::Log::Info("CLICK");
  Vibrate(HapticConfigManager::Config().Click);
  if (gb::AudioSource* source = Instance()->audioSource()) source->Play();
}

void HyperCore::Play(gb::AudioClip* clip, float delay) {
  HyperCore* core = Instance();
  if (delay > 0) {
    core->StartRoutine(core->PlayLater(clip, delay));
    return;
  }
  if (gb::AudioSource* source = core->audioSource()) source->PlayOneShot(clip);
}

gb::Routine HyperCore::PlayLater(gb::Ref<gb::AudioClip> clip, float delay) {
  co_await gb::WaitForSeconds{delay};
  if (gb::AudioSource* source = audioSource()) source->PlayOneShot(clip.Get());
}

}  // namespace gluebound
