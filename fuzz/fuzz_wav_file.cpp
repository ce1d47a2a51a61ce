// WAV files: an accepted sound is whole 16-bit frames of one or two channels at a real rate; a
// refused one leaves the clip silent and says why, naming the file.
#include <string>

#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  const std::filesystem::path file = fuzz::ScratchFolder() / "sound.wav";
  fuzz::WriteFile(file, fuzz::Text(data, size));
  std::string error;
  std::unique_ptr<gb::AudioClip> clip = gb::AudioClip::LoadWav(file.string(), error);
  if (!clip) {
    fuzz::Require(error.find(file.string()) != std::string::npos, "a refused file is named in its message", error);
    return 0;
  }
  fuzz::Require(clip->channels() == 1 || clip->channels() == 2, "a clip has one or two channels");
  fuzz::Require(clip->frequency() > 0, "a clip has a sample rate", std::to_string(clip->frequency()));
  fuzz::Require(clip->samples().size() == clip->frameCount() * static_cast<std::size_t>(clip->channels()),
                "a clip holds whole frames");
  fuzz::Require(clip->length() >= 0 && clip->length() < 1e7, "a clip has a finite length");
  return 0;
}
