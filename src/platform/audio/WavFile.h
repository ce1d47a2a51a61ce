#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

/// The sound in a RIFF/WAVE file, decoded to interleaved 16-bit samples of one or two channels.
///
/// Read: integer PCM of 8, 16, 24 or 32 bits and float PCM of 32 or 64 bits, plain or in the
/// extensible layout, any number of channels (more than two are mixed down to stereo). Compressed
/// layouts (ADPCM, A-law, ...) are refused by name. Chunk sizes are never trusted beyond the bytes
/// the file holds: a file cut short plays what it has, as does one whose header claims gigabytes.
struct WavSound {
  int frequency = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;

  /// Null, with `why` saying what is wrong with the file, when it is no sound the game can play.
  static std::optional<WavSound> Decode(std::string_view bytes, std::string& why);
};

}  // namespace gb
