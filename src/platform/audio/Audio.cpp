/*
 * Holds the current back end and keeps master volume, listener and pause state beside it, so a
 * replacement can be brought up to date. Backend() dereferences without a test, so _backend has to
 * be filled: the constructor installs a silent one, and Open, which empties it first, ends in
 * SetBackend on each path.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

namespace gb {

AudioSettings AudioSettings::FromEnvironment() {
  AudioSettings settings;
  if (const char* mode = std::getenv("GLUEBOUND_AUDIO")) {
    std::string_view m = mode;
    // Exact match on these three words; other values, "OFF" included, leave sound on.
    settings.enabled = !(m == "off" || m == "0" || m == "none");
  }
  if (const char* device = std::getenv("GLUEBOUND_AUDIO_DEVICE")) settings.device = device;
  return settings;
}

Audio::Audio() : _backend(std::make_unique<SilentAudioBackend>()) {}

Audio::~Audio() = default;

void Audio::Open(const AudioSettings& settings) {
  _backend.reset();  // one OpenAL device at a time
  if (!settings.enabled) {
    Log::Info("audio: switched off; sounds are silent");
    SetBackend(nullptr);
    return;
  }
  std::string error;
  if (auto openAl = OpenAlBackend::Open(settings.device, error)) {
    Log::Info("audio: " + std::string(openAl->Name()));
    SetBackend(std::move(openAl));
    return;
  }
  Log::Info("audio: " + error + "; sounds are silent");
  SetBackend(nullptr);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  _backend->SetMasterVolume(_masterVolume);
  _backend->SetListener(_listener);
  if (_paused) _backend->SetPaused(true);
}

void Audio::SetPaused(bool paused) {
  _paused = paused;
  _backend->SetPaused(paused);
}

void Audio::SetMasterVolume(float volume) {
  // Non-finite input becomes silence, since clamp would let NaN through. So 1.5 gives 1, but
  // infinity gives 0.
  _masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  _backend->SetMasterVolume(_masterVolume);
}

void Audio::SetListener(const ListenerPose& pose) {
  _listener = pose;
  _backend->SetListener(pose);
}

}  // namespace gb
