// Real mixing through OpenAL Soft, heard through its file-writing driver: the click and a throw
// played on the OpenAL back end end up as sound in a WAV file.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/OpenAlBackend.h"
#include "support/TestPaths.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// A throw: a short rush of filtered noise that swells and fades.
std::unique_ptr<AudioClip> Throw() {
  const int rate = 22050;
  std::vector<std::int16_t> samples(rate * 3 / 10);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  float low = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(samples.size());
    low += 0.2f * (noise(random) - low);
    samples[i] = static_cast<std::int16_t>(20000.0f * low * std::sin(3.14159f * t));
  }
  return AudioClip::FromSamples("throw", rate, 1, std::move(samples));
}

// Runs in a fresh process (OpenAL Soft reads its configuration once per process): plays the two
// sounds on the wave driver, lets it mix them in real time, and closes the file.
[[noreturn]] void RecordClickAndThrow(const fs::path& config, const fs::path& wav) {
  {
    std::ofstream out(config);
    out << "[general]\ndrivers = wave\n[wave]\nfile = " << wav.string() << "\n";
  }
  setenv("ALSOFT_CONF", config.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  std::string error;
  auto backend = OpenAlBackend::Open("", error);
  if (!backend) std::exit(2);
  std::string why;
  auto click = AudioClip::LoadWav(gb::test::SourcePath("assets/sounds/click.wav"), why);
  auto whoosh = Throw();
  if (!click || !backend->Start(*click, {})) std::exit(3);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  if (!backend->Start(*whoosh, {0.8f, false, 1, {1, 0, 2}, 1, 50})) std::exit(4);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  backend.reset();
  std::exit(0);
}

TEST(WaveRecording, TheClickAndAThrowAreRecordedAndAudible) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process runs this body again from the top, so the folder's name must not vary
  // between the two; the build folder keeps it apart from other checkouts.
  fs::path dir = fs::path(gb::test::ExecutablePath()).parent_path() / "wave_recording";
  fs::create_directories(dir);
  fs::path wav = dir / "mix.wav";
  EXPECT_EXIT(RecordClickAndThrow(dir / "alsoft.conf", wav), ::testing::ExitedWithCode(0), "");

  std::string error;
  auto recording = AudioClip::LoadWav(wav.string(), error);
  ASSERT_TRUE(recording) << error;
  EXPECT_GT(recording->length(), 0.4);
  // Loud enough to hear in two places: the click at the start and the throw after it.
  auto peakBetween = [&](double from, double to) {
    const auto channels = static_cast<std::size_t>(recording->channels());
    std::size_t a = static_cast<std::size_t>(from * recording->frequency()) * channels;
    std::size_t b = std::min(recording->samples().size(), static_cast<std::size_t>(to * recording->frequency()) * channels);
    int peak = 0;
    for (std::size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(static_cast<int>(recording->samples()[i])));
    return peak;
  };
  EXPECT_GT(peakBetween(0.0, recording->length()), 2000) << "the recording is not silent";
  EXPECT_GT(peakBetween(0.2, recording->length()), 1000) << "the throw, after the click";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gb
