/*
 * Turns the bytes of a WAV file held in memory into interleaved 16-bit samples, keeping no state
 * between calls. Decode walks the chunks until it has a format and a data chunk, in either order,
 * and ReadFormat rejects an unplayable format before a sample is read. Each frame then passes
 * through Sample, which yields floats on the 16-bit scale, through the mix-down when there are
 * more than two channels, and through ToInt16. The sample arithmetic has no checks of its own: it
 * relies on what ReadFormat accepted.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gb {
namespace {

constexpr std::uint16_t kIntegerPcm = 1;
constexpr std::uint16_t kFloatPcm = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;
constexpr std::uint32_t kMaxFrequency = 384000;

// Little-endian read. The caller must know that two bytes exist at `at`, as nothing is checked
// here. The bytes go through uint8_t because a signed char of 0x80 or more would spread its sign
// over the upper bits; 0x80 0x3E gives 0x3E80 = 16000.
std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(U16(b, at)) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t frequency = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

// Null for a tag not listed, which makes ReadFormat report the number instead.
const char* CompressedName(std::uint16_t tag) {
  switch (tag) {
    case 0x0002: return "ADPCM";
    case 0x0006: return "A-law";
    case 0x0007: return "mu-law";
    case 0x0011: return "IMA ADPCM";
    case 0x0055: return "MPEG layer 3";
    default: return nullptr;
  }
}

// Fills `f` as it goes, so `f` is only meaningful when this returns true. The tag is settled first
// because the bit depths allowed depend on it.
bool ReadFormat(std::string_view chunk, Format& f, std::string& why) {
  if (chunk.size() < 16) {
    why = "its format chunk is shorter than 16 bytes";
    return false;
  }
  f.tag = U16(chunk, 0);
  f.channels = U16(chunk, 2);
  f.frequency = U32(chunk, 4);
  f.blockAlign = U16(chunk, 12);
  f.bits = U16(chunk, 14);
  if (f.tag == kExtensible) {
    if (chunk.size() < 40) {
      why = "its extensible format chunk is shorter than 40 bytes";
      return false;
    }
    f.tag = U16(chunk, 24);  // the first two bytes of the sub-format's GUID are the plain tag
  }
  if (f.tag != kIntegerPcm && f.tag != kFloatPcm) {
    const char* name = CompressedName(f.tag);
    why = name ? std::string("holds ") + name + " compressed sound; the game reads PCM WAV files"
               : "holds sound in format " + std::to_string(f.tag) + "; the game reads PCM WAV files";
    return false;
  }
  const bool bitsFit = f.tag == kIntegerPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                            : (f.bits == 32 || f.bits == 64);
  if (!bitsFit) {
    why = "holds " + std::to_string(f.bits) + "-bit " + (f.tag == kIntegerPcm ? "integer" : "float") +
          " samples; the game reads 8, 16, 24 or 32-bit integer and 32 or 64-bit float samples";
    return false;
  }
  if (f.channels == 0) {
    why = "has no channels";
    return false;
  }
  if (f.frequency == 0 || f.frequency > kMaxFrequency) {
    why = "has a sample rate of " + std::to_string(f.frequency) + " Hz, not 1 to " + std::to_string(kMaxFrequency);
    return false;
  }
  // Stereo 16-bit needs 2 * 2 = 4. With at least one channel and 8 bits, passing this also proves
  // blockAlign nonzero, so Decode can divide by it, and that every channel of a frame lies within
  // the frame.
  if (f.blockAlign != static_cast<std::uint32_t>(f.channels) * (f.bits / 8)) {
    why = "its frame size of " + std::to_string(f.blockAlign) + " bytes does not match " +
          std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
    return false;
  }
  return true;
}

// One sample in 16-bit units, wider than 16 bits so that a mix-down can add before it clamps.
float Sample(const char* at, const Format& f) {
  const auto byte = [at](int i) { return static_cast<std::uint8_t>(at[i]); };
  if (f.tag == kFloatPcm) {
    double value = 0;
    if (f.bits == 32) {
      float v;
      // Copied rather than cast, since a sample may start at any address.
      std::memcpy(&v, at, sizeof v);
      value = v;
    } else {
      std::memcpy(&value, at, sizeof value);
    }
    // NaN would slip through the clamp and has no meaningful rounding; infinities become silence
    // too, not full scale.
    if (!std::isfinite(value)) return 0.0f;
    return static_cast<float>(std::clamp(value, -1.0, 1.0) * 32767.0);
  }
  switch (f.bits) {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512.
    case 8: return static_cast<float>((byte(0) - 128) * 256);
    case 16: return static_cast<float>(static_cast<std::int16_t>(byte(0) | byte(1) << 8));
    // Wider integers keep only their top two bytes: 0x123456, stored as 56 34 12, gives 0x1234.
    // The int16_t cast restores the sign, so 0xFFFF is -1.
    case 24: return static_cast<float>(static_cast<std::int16_t>(byte(1) | byte(2) << 8));
    default: return static_cast<float>(static_cast<std::int16_t>(byte(2) | byte(3) << 8));
  }
}

// Clamps before rounding, so the narrowing cast always fits.
std::int16_t ToInt16(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -32768.0f, 32767.0f)));
}

}  // namespace

std::optional<WavSound> WavSound::Decode(std::string_view bytes, std::string& why) {
  std::size_t at = 0;
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") {
    at = 12;
  } else if (bytes.substr(0, 4) == "WAVE") {  // written without its RIFF header; still a sound
    at = 4;
  } else {
    why = "is not a WAV file (no RIFF/WAVE header)";
    return std::nullopt;
  }

  std::optional<Format> format;
  std::optional<std::string_view> data;
  // Needs a whole 8-byte chunk header. The padding step may leave `at` one past the end; this test
  // then ends the loop before `available` could wrap below zero.
  while (at + 8 <= bytes.size() && !(format && data)) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t available = bytes.size() - at - 8;
    // A header claiming 4,000,000,000 bytes with 1,000 left yields 1,000.
    const std::size_t size = std::min<std::size_t>(U32(bytes, at + 4), available);
    const std::string_view body = bytes.substr(at + 8, size);
    // The first chunk of each kind counts; later duplicates and unknown chunks are stepped over.
    if (id == "fmt " && !format) {
      Format f;
      if (!ReadFormat(body, f, why)) return std::nullopt;
      format = f;
    } else if (id == "data" && !data) {
      data = body;
    }
    // A body of 5 bytes advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);  // chunks start on even offsets
  }
  if (!format) {
    why = "has no format chunk";
    return std::nullopt;
  }
  if (!data) {
    why = "has no data chunk";
    return std::nullopt;
  }

  WavSound sound;
  sound.frequency = static_cast<int>(format->frequency);
  sound.channels = format->channels >= 2 ? 2 : 1;
  const std::size_t sampleBytes = format->bits / 8;
  // A data chunk without one whole frame still succeeds, with no samples.
  const std::size_t frames = data->size() / format->blockAlign;  // a frame cut short is dropped
  sound.samples.reserve(frames * static_cast<std::size_t>(sound.channels));
  // Channels past the first two are mixed into both sides at half weight.
  const int extra = format->channels > 2 ? format->channels - 2 : 0;
  // Divides by the sum of the weights so that the mix cannot exceed full scale. Six channels give
  // extra = 4 and scale = 1/3; all at 32767, a side is (32767 + 2 * 32767) / 3 = 32767.
  const float scale = 1.0f / (1.0f + 0.5f * static_cast<float>(extra));
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const char* first = data->data() + frame * format->blockAlign;
    if (format->channels == 1) {
      sound.samples.push_back(ToInt16(Sample(first, *format)));
      continue;
    }
    float left = Sample(first, *format);
    float right = Sample(first + sampleBytes, *format);
    if (extra > 0) {
      float rest = 0;
      for (int c = 2; c < format->channels; ++c) rest += Sample(first + sampleBytes * static_cast<std::size_t>(c), *format);
      left = (left + 0.5f * rest) * scale;
      right = (right + 0.5f * rest) * scale;
    }
    sound.samples.push_back(ToInt16(left));
    sound.samples.push_back(ToInt16(right));
  }
  return sound;
}

}  // namespace gb
