#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

const bool registered = RegisterType<AudioClip>("AudioClip").Field("file", &AudioClip::file);

}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
  // SDL reads WAV files without its audio subsystem: nothing here needs SDL_Init.
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
    error = path + ": " + SDL_GetError();
    return nullptr;
  }
  const Uint8 outChannels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, outChannels, spec.freq);
  if (built < 0) {
    error = path + ": " + SDL_GetError();
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  std::vector<Uint8> bytes(static_cast<std::size_t>(length) * static_cast<std::size_t>(built ? cvt.len_mult : 1));
  std::copy(buffer, buffer + length, bytes.begin());
  SDL_FreeWAV(buffer);
  std::size_t byteCount = length;
  if (built) {
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = path + ": " + SDL_GetError();
      return nullptr;
    }
    byteCount = static_cast<std::size_t>(cvt.len_cvt);
  }
  std::vector<std::int16_t> samples(byteCount / sizeof(std::int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  auto clip = std::make_unique<AudioClip>();
  clip->SetName(std::filesystem::path(path).stem().string());
  clip->file = path;
  clip->_loadTried = true;
  clip->SetSamples(spec.freq, outChannels, std::move(samples));
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<std::int16_t> samples) {
  auto clip = std::make_unique<AudioClip>();
  clip->SetName(std::move(name));
  clip->_loadTried = true;
  if (frequency <= 0 || (channels != 1 && channels != 2)) {
    Log::Error("AudioClip '" + clip->name() + "': needs a positive frequency and 1 or 2 channels");
    return clip;
  }
  clip->SetSamples(frequency, channels, std::move(samples));
  return clip;
}

void AudioClip::SetSamples(int frequency, int channels, std::vector<std::int16_t> samples) {
  _frequency = frequency;
  _channels = channels;
  _samples = std::move(samples);
  _samples.resize(frameCount() * static_cast<std::size_t>(channels));  // no half frame at the end
}

bool AudioClip::EnsureLoaded() {
  if (_loadTried) return !_samples.empty();
  _loadTried = true;
  if (file.empty()) return false;
  std::string path = file;
  if (Engine* engine = Engine::TryCurrent()) path = engine->assets().FilePath(file);
  std::string error;
  std::unique_ptr<AudioClip> loaded = LoadWav(path, error);
  if (!loaded) {
    Log::Error("AudioClip '" + name() + "': " + error + "; the clip stays silent");
    return false;
  }
  SetSamples(loaded->_frequency, loaded->_channels, std::move(loaded->_samples));
  return !_samples.empty();
}

}  // namespace gb
