#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace gb {

/// A sound: 16-bit PCM samples, one or two interleaved channels.
///
/// In data files a clip is an asset naming its WAV file: {"type": "AudioClip", "fields":
/// {"file": "sounds/click.wav"}}, the path relative to the asset root and under it. The file is
/// read with the scene that brought the clip in (Preload), or on first use for a clip loaded
/// later, so that no fight waits for the disk; a file that cannot be read logs one error and
/// leaves the clip silent. `--check` reads it at once. Main thread only.
class AudioClip : public Asset {
public:
  AudioClip() = default;

  /// WAV file relative to the asset root; empty for clips made in code.
  std::string file;

  /// A sound file larger than this is refused unread: six minutes of 16-bit stereo at 44.1 kHz,
  /// far past any sound of the game.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  /// Reads a sound file: WAV (integer or float PCM, see `WavSound`) or Ogg Vorbis, told apart by
  /// their first bytes. A `.wav` path that is not there is read from the `.ogg` file of the same
  /// name when that is (the web build ships its sounds so). Samples are converted to 16 bits;
  /// more than two channels are mixed down to stereo. Null, with `error` naming the file and
  /// saying what is wrong, on failure.
  static std::unique_ptr<AudioClip> LoadWav(const std::string& path, std::string& error);
  /// A clip from interleaved samples already in memory (tools, tests). `channels` is 1 or 2.
  static std::unique_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                std::vector<std::int16_t> samples);

  /// Reads `file` if that has not been tried yet. False when the clip has no samples.
  bool EnsureLoaded();
  /// Reads `file` with the scene that brought the clip in.
  void Preload() override { EnsureLoaded(); }
  /// Samples per second and channel (0 until loaded).
  int frequency() const { return _frequency; }
  int channels() const { return _channels; }
  /// Sample frames (one value per channel each).
  std::size_t frameCount() const { return _channels ? _samples.size() / static_cast<std::size_t>(_channels) : 0; }
  /// Seconds of sound.
  double length() const { return _frequency ? static_cast<double>(frameCount()) / _frequency : 0.0; }
  /// Interleaved samples.
  const std::vector<std::int16_t>& samples() const { return _samples; }

private:
  void SetSamples(int frequency, int channels, std::vector<std::int16_t> samples);

  bool _loadTried = false;
  int _frequency = 0;
  int _channels = 0;
  std::vector<std::int16_t> _samples;
};

}  // namespace gb
