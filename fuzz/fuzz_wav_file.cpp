// Sound files: WAV, decoded by the game's own RIFF/PCM reader, and Ogg Vorbis (stb_vorbis), told
// apart by their first bytes as the clip reader does: an accepted sound is whole 16-bit frames of
// one or two channels at a real rate; a refused one says why. The bytes are decoded in memory, as
// the clip reader does after FileText has read the file.
#include <string>

#include "FuzzSupport.h"
#include "platform/audio/OggVorbis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  std::string why;
  std::optional<gb::WavSound> sound = gb::DecodeSoundFile(fuzz::Text(data, size), why);
  if (!sound) {
    fuzz::Require(!why.empty(), "a refused file says why");
    return 0;
  }
  fuzz::Require(why.empty(), "an accepted file has no complaint", why);
  fuzz::Require(sound->channels == 1 || sound->channels == 2, "a sound has one or two channels");
  fuzz::Require(sound->frequency > 0 && sound->frequency <= 384000, "a sound has a real rate",
                std::to_string(sound->frequency));
  fuzz::Require(sound->samples.size() % static_cast<std::size_t>(sound->channels) == 0, "a sound holds whole frames");
  if (gb::IsOggFile(fuzz::Text(data, size))) {
    fuzz::Require(sound->samples.size() <= gb::kMaxOggSamples, "a Vorbis sound stays under its sample bound");
  } else {
    fuzz::Require(sound->samples.size() <= size, "a WAV sound holds no more samples than the file has bytes");
  }
  return 0;
}
