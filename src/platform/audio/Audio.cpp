#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

namespace gb {
namespace {

struct State {
  std::unique_ptr<AudioBackend> backend;
  float masterVolume = 1;
  ListenerPose listener;
};

State& Current() {
  static State state;
  return state;
}

void Adopt(State& state, std::unique_ptr<AudioBackend> backend) {
  state.backend = std::move(backend);
  if (!state.backend) return;
  state.backend->SetMasterVolume(state.masterVolume);
  state.backend->SetListener(state.listener);
}

}  // namespace

AudioSettings AudioSettings::FromEnvironment() {
  AudioSettings settings;
  if (const char* mode = std::getenv("GLUEBOUND_AUDIO")) {
    std::string_view m = mode;
    settings.enabled = !(m == "off" || m == "0" || m == "none");
  }
  if (const char* device = std::getenv("GLUEBOUND_AUDIO_DEVICE")) settings.device = device;
  return settings;
}

void Audio::Open(const AudioSettings& settings) {
  State& state = Current();
  state.backend.reset();  // one OpenAL device at a time
  if (!settings.enabled) {
    Log::Info("audio: switched off; sounds are silent");
    Adopt(state, std::make_unique<SilentAudioBackend>());
    return;
  }
  std::string error;
  if (auto openAl = OpenAlBackend::Open(settings.device, error)) {
    Log::Info("audio: " + std::string(openAl->Name()));
    Adopt(state, std::move(openAl));
    return;
  }
  Log::Info("audio: " + error + "; sounds are silent");
  Adopt(state, std::make_unique<SilentAudioBackend>());
}

AudioBackend& Audio::Backend() {
  State& state = Current();
  if (!state.backend) Open(AudioSettings::FromEnvironment());
  return *state.backend;
}

std::unique_ptr<AudioBackend> Audio::Install(std::unique_ptr<AudioBackend> backend) {
  State& state = Current();
  std::unique_ptr<AudioBackend> previous = std::move(state.backend);
  Adopt(state, std::move(backend));
  return previous;
}

void Audio::Shutdown() { Current().backend.reset(); }

float Audio::masterVolume() { return Current().masterVolume; }

void Audio::SetMasterVolume(float volume) {
  State& state = Current();
  state.masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (state.backend) state.backend->SetMasterVolume(state.masterVolume);
}

const ListenerPose& Audio::listener() { return Current().listener; }

void Audio::SetListener(const ListenerPose& pose) {
  State& state = Current();
  state.listener = pose;
  if (state.backend) state.backend->SetListener(pose);
}

}  // namespace gb
