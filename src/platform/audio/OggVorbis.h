#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/WavFile.h"

namespace gb {

/// True when `bytes` start as an Ogg stream does ("OggS").
bool IsOggFile(std::string_view bytes);

/// The sound in an Ogg Vorbis file, decoded whole at load to interleaved 16-bit samples (stb_vorbis).
/// More than two channels are mixed down to stereo. A stream that would decode to more than
/// `kMaxOggSamples` samples is refused rather than decoded: a few bytes of Vorbis may stand for
/// seconds of silence. Null, with `why` saying what is wrong, when it is no sound the game can play.
std::optional<WavSound> DecodeOggVorbis(std::string_view bytes, std::string& why);

/// A WAV or an Ogg Vorbis file, told apart by their first bytes.
std::optional<WavSound> DecodeSoundFile(std::string_view bytes, std::string& why);

/// Ten minutes of stereo at 48 kHz.
inline constexpr std::size_t kMaxOggSamples = std::size_t{10} * 60 * 48000 * 2;

}  // namespace gb
