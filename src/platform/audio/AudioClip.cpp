/*
 * Loads sound files into 16-bit samples, either at once through LoadWav or on the first
 * EnsureLoaded of a clip that so far has only its file field. The two routes meet in SetSamples.
 * _loadTried marks a clip whose loading is settled, successfully or not, so clips built by LoadWav
 * or FromSamples do not go to the disk again.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>

#include "platform/audio/OggVorbis.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/FileText.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

// Reads and decodes the whole sound just to check the reference, then drops it; an empty result
// means no problem.
std::string CheckWavFile(Engine& engine, const std::string& file) {
  std::string error;
  return AudioClip::LoadWav(engine.assets().FilePath(file), error) ? std::string() : error;
}

const FieldReference kWavFile{"WAV sound", true, CheckWavFile};

const bool registered = RegisterType<AudioClip>("AudioClip").Field("file", &AudioClip::file).References(kWavFile);

}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
  std::string read = path;
  FileText file = FileText::Read(read, kMaxFileBytes);
  // The web build ships its sounds as Ogg Vorbis beside the names the data gives.
  if (std::filesystem::path ogg = std::filesystem::path(path).replace_extension(".ogg");
      !file && std::filesystem::path(path).extension() == ".wav" && std::filesystem::is_regular_file(ogg)) {
    // From here on messages name the Ogg file that was really read, while the clip's file field
    // keeps the path asked for.
    read = ogg.string();
    file = FileText::Read(read, kMaxFileBytes);
  }
  if (!file) {
    error = read + ": " + file.problem;
    return nullptr;
  }
  std::string why;
  std::optional<WavSound> sound = DecodeSoundFile(file.text, why);
  if (!sound) {
    error = read + ": " + why;
    return nullptr;
  }
  auto clip = std::make_unique<AudioClip>();
  clip->SetName(std::filesystem::path(path).stem().string());
  clip->file = path;
  clip->_loadTried = true;
  clip->SetSamples(sound->frequency, sound->channels, std::move(sound->samples));
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<std::int16_t> samples) {
  auto clip = std::make_unique<AudioClip>();
  clip->SetName(std::move(name));
  clip->_loadTried = true;
  // Bad arguments still give a clip, not null: it has no samples, so EnsureLoaded returns false
  // for it.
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
  // Comes after both members are set, since the frame count depends on them. Five stereo samples
  // make two whole frames, so four are kept.
  _samples.resize(frameCount() * static_cast<std::size_t>(channels));  // no half frame at the end
}

bool AudioClip::EnsureLoaded() {
  if (_loadTried) return !_samples.empty();
  // Set before any work, so a failure is logged once and later calls just report that there are no
  // samples.
  _loadTried = true;
  if (file.empty()) return false;
  // A clip read from a data file names its sound relative to the asset root, and stays under it.
  if (std::string problem = AssetReferenceProblem(file); !path().empty() && !problem.empty()) {
    Log::Error("AudioClip '" + name() + "' (" + path() + "): field 'file': " + problem + "; the clip stays silent");
    return false;
  }
  std::string path = file;
  // Without a running engine there is no asset root, and the file is opened by its path as
  // written.
  if (Engine* engine = Engine::TryCurrent()) path = engine->assets().FilePath(file);
  std::string error;
  std::unique_ptr<AudioClip> loaded = LoadWav(path, error);
  if (!loaded) {
    Log::Error("AudioClip '" + name() + "': " + error + "; the clip stays silent");
    return false;
  }
  // Takes over the samples of the temporary clip, leaving this clip's own name and file as they
  // were.
  SetSamples(loaded->_frequency, loaded->_channels, std::move(loaded->_samples));
  return !_samples.empty();
}

}  // namespace gb
