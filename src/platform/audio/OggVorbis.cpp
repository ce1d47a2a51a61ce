#include "platform/audio/OggVorbis.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// Debian's libstb holds the decoder on the desktop; the web build compiles it here (its library
// folder's stb has no Vorbis).
#ifndef __EMSCRIPTEN__
#define STB_VORBIS_HEADER_ONLY
#endif
#define STB_VORBIS_NO_STDIO
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#endif
#include <stb_vorbis.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace gb {
namespace {

constexpr int kMaxFrequency = 384000;  // as for WAV files

struct CloseStream {
  void operator()(stb_vorbis* stream) const { stb_vorbis_close(stream); }
};

// Ogg's page checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, starting at zero.
std::uint32_t PageCrc(std::string_view page) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      entries[i] = r;
    }
    return entries;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : static_cast<std::uint8_t>(page[i]);  // the CRC field reads as zero
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

// The file is whole Ogg pages, each with the checksum it carries. stb_vorbis is not written for
// damaged input (a setup header cut or flipped made it read and free wild pointers), so a file
// reaches it only when every page is as it was written.
bool WholePages(std::string_view bytes, std::string& why) {
  std::size_t at = 0;
  int page = 0;
  while (at < bytes.size()) {
    const std::string_view rest = bytes.substr(at);
    if (rest.size() < 27 || rest.substr(0, 4) != "OggS" || rest[4] != 0) {
      why = "is not whole Ogg pages (page " + std::to_string(page) + " at byte " + std::to_string(at) + ")";
      return false;
    }
    const std::size_t segments = static_cast<std::uint8_t>(rest[26]);
    std::size_t size = 27 + segments;
    if (rest.size() < size) {
      why = "ends inside Ogg page " + std::to_string(page);
      return false;
    }
    for (std::size_t i = 0; i < segments; ++i) size += static_cast<std::uint8_t>(rest[27 + i]);
    if (rest.size() < size) {
      why = "ends inside Ogg page " + std::to_string(page);
      return false;
    }
    std::uint32_t stored = 0;
    for (int i = 3; i >= 0; --i) stored = stored << 8 | static_cast<std::uint8_t>(rest[22 + static_cast<std::size_t>(i)]);
    if (PageCrc(rest.substr(0, size)) != stored) {
      why = "has a damaged Ogg page " + std::to_string(page) + " (its checksum does not match)";
      return false;
    }
    at += size;
    ++page;
  }
  return true;
}

}  // namespace

bool IsOggFile(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

std::optional<WavSound> DecodeSoundFile(std::string_view bytes, std::string& why) {
  return IsOggFile(bytes) ? DecodeOggVorbis(bytes, why) : WavSound::Decode(bytes, why);
}

std::optional<WavSound> DecodeOggVorbis(std::string_view bytes, std::string& why) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    why = "is too large for an Ogg Vorbis sound";
    return std::nullopt;
  }
  if (!WholePages(bytes, why)) return std::nullopt;
  // The decoder works in an arena of ours: it then never frees, so a header it gives up on half
  // read cannot make it free what it never allocated (it did, on a damaged setup header). The
  // game's sounds need less than the first size; a larger arena is tried once.
  int error = 0;
  std::vector<char> arena;
  std::unique_ptr<stb_vorbis, CloseStream> stream;
  for (const std::size_t arenaBytes : {std::size_t{256} << 10, std::size_t{8} << 20}) {
    arena.assign(arenaBytes, 0);
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    stream.reset(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &error, &alloc));
    if (stream || error != VORBIS_outofmem) break;
  }
  if (!stream) {
    why = "is not an Ogg Vorbis sound the decoder can read (stb_vorbis error " + std::to_string(error) + ")";
    return std::nullopt;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
  if (info.channels < 1 || info.sample_rate < 1 || info.sample_rate > static_cast<unsigned>(kMaxFrequency)) {
    why = "has " + std::to_string(info.channels) + " channels at " + std::to_string(info.sample_rate) +
          " Hz, not 1 or more at 1 to " + std::to_string(kMaxFrequency) + " Hz";
    return std::nullopt;
  }
  WavSound sound;
  sound.frequency = static_cast<int>(info.sample_rate);
  sound.channels = std::min(info.channels, 2);
  constexpr int kChunkFrames = 4096;
  std::vector<short> chunk(static_cast<std::size_t>(kChunkFrames) * static_cast<std::size_t>(sound.channels));
  for (;;) {
    const int frames = stb_vorbis_get_samples_short_interleaved(stream.get(), sound.channels, chunk.data(),
                                                                static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(sound.channels);
    if (sound.samples.size() + count > kMaxOggSamples) {
      why = "decodes to more than " + std::to_string(kMaxOggSamples) + " samples";
      return std::nullopt;
    }
    sound.samples.insert(sound.samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
  }
  return sound;
}

}  // namespace gb
