#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/OggVorbis.h"
#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// A quarter second at 22050 Hz: 440 Hz on the left, 660 Hz on the right, amplitude 12000,
// encoded by oggenc at quality 3.
const char* const kTone = "tests/platform/audio/tone-440-660.ogg";
constexpr int kToneRate = 22050;
constexpr std::size_t kToneFrames = 22050 / 4;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each channel is the sine it was made from, within what a lossy codec changes, and not the other
// channel's: the decoder keeps the channels apart and in order.
TEST(OggVorbis, DecodesTheStereoToneChannelByChannel) {
  std::string why;
  std::optional<WavSound> sound = DecodeSoundFile(ReadBytes(test::SourcePath(kTone)), why);
  ASSERT_TRUE(sound) << why;
  EXPECT_EQ(sound->frequency, kToneRate);
  ASSERT_EQ(sound->channels, 2);
  ASSERT_EQ(sound->samples.size(), kToneFrames * 2);
  const double pi = std::acos(-1.0);
  for (int channel = 0; channel < 2; ++channel) {
    double error = 0, other = 0;
    for (std::size_t frame = 0; frame < kToneFrames; ++frame) {
      const double t = static_cast<double>(frame) / kToneRate;
      const double own = 12000 * std::sin(2 * pi * (channel == 0 ? 440 : 660) * t);
      const double theirs = 12000 * std::sin(2 * pi * (channel == 0 ? 660 : 440) * t);
      const double sample = sound->samples[frame * 2 + static_cast<std::size_t>(channel)];
      error += (sample - own) * (sample - own);
      other += (sample - theirs) * (sample - theirs);
    }
    const double rms = std::sqrt(error / kToneFrames);
    SCOPED_TRACE(channel);
    EXPECT_LT(rms, 600) << "within 5% of the amplitude";
    EXPECT_GT(std::sqrt(other / kToneFrames), 5 * rms);
  }
}

// The web build ships X.ogg where the data names X.wav: a clip finds it, and a broken one is
// reported under the name of the file that was read.
TEST(OggVorbis, AClipWhoseWavIsMissingReadsTheOggBesideIt) {
  test::TempAssetRoot scratch;
  const fs::path dir = scratch.path();
  fs::copy_file(test::SourcePath(kTone), dir / "tone.ogg");
  std::string error;
  auto clip = AudioClip::LoadWav((dir / "tone.wav").string(), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frameCount(), kToneFrames);
  EXPECT_EQ(clip->name(), "tone");

  const std::string bytes = ReadBytes(dir / "tone.ogg");
  std::ofstream(dir / "cut.ogg", std::ios::binary) << bytes.substr(0, 200);
  EXPECT_FALSE(AudioClip::LoadWav((dir / "cut.wav").string(), error));
  EXPECT_NE(error.find((dir / "cut.ogg").string() + ": "), std::string::npos) << error;

  EXPECT_FALSE(AudioClip::LoadWav((dir / "none.wav").string(), error));
  EXPECT_NE(error.find((dir / "none.wav").string()), std::string::npos) << "no .ogg either: the name asked for";
}

// The decoder is not written for damaged input (a damaged setup header made it free wild
// pointers): every page must carry its own checksum before it sees the file.
TEST(OggVorbis, RefusesFilesThatAreNotWholeUndamagedPages) {
  const std::string tone = ReadBytes(test::SourcePath(kTone));
  std::string flipped = tone;
  flipped[200] = static_cast<char>(flipped[200] ^ 0x10);  // inside the setup header's page
  struct Case {
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"OggS", "not whole Ogg pages"},
      {tone.substr(0, 50), "ends inside Ogg page 0"},
      {tone.substr(0, 58), "decoder can read"},  // the first page alone: no setup header
      {"OggS" + std::string(60, '\0'), "damaged Ogg page 0"},
      {flipped, "damaged Ogg page 1"},
      {tone + "x", "not whole Ogg pages (page"},
  };
  for (const Case& c : cases) {
    std::string why;
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(DecodeSoundFile(c.bytes, why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace gb
