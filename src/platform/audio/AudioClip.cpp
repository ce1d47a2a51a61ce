#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

const bool registered = RegisterType<AudioClip>("AudioClip").Field("file", &AudioClip::file);

std::uint32_t ReadU32(const std::vector<Uint8>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void WriteU32(std::vector<Uint8>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<Uint8>(value >> (8 * i));
}

// SDL allocates what a RIFF chunk header claims before it reads, so a damaged or hostile file of
// a few bytes could ask for 4 GB. Every claim is cut to the bytes the file really holds; a file
// cut short still plays what it has, as SDL allows.
void FitChunkSizesToFile(std::vector<Uint8>& bytes) {
  // SDL also reads a file that lacks its RIFF header and starts at "WAVE".
  std::size_t firstChunk = 0;
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    firstChunk = 12;
  } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "WAVE", 4) == 0) {
    firstChunk = 4;
  } else {
    return;
  }
  auto fit = [&bytes](std::size_t sizeAt) {
    const std::size_t available = bytes.size() - sizeAt - 4;
    const std::uint32_t claimed = ReadU32(bytes, sizeAt);
    if (claimed <= available) return static_cast<std::size_t>(claimed);
    WriteU32(bytes, sizeAt, static_cast<std::uint32_t>(available));
    return available;
  };
  if (firstChunk == 12) fit(4);
  for (std::size_t at = firstChunk; at + 8 <= bytes.size();) {
    const std::size_t size = fit(at + 4);
    at += 8 + size + (size & 1);  // chunks start on even offsets
  }
}

bool ReadWholeFile(const std::string& path, std::vector<Uint8>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
  // SDL reads WAV files without its audio subsystem: nothing here needs SDL_Init.
  std::vector<Uint8> file;
  if (!ReadWholeFile(path, file)) {
    error = path + ": cannot be read";
    return nullptr;
  }
  if (file.size() > 0x7FFFFFFF) {
    error = path + ": too large for a sound (" + std::to_string(file.size()) + " bytes)";
    return nullptr;
  }
  FitChunkSizesToFile(file);
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &buffer, &length)) {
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
  // An empty data chunk is a silent clip, and an empty vector may hold no storage at all.
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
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
