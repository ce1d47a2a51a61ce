/*
 * Tests the audio layer from reading WAV bytes up to sources and listeners playing on an engine.
 * WAV input is built by hand, as files on disk or as byte strings, and goes through AudioClip or
 * straight to WavSound, whose samples or error text are then compared. The source tests run on a
 * fixture whose platform has a recording back end: a test calls the component, steps the engine by
 * 0.125 s frames, and reads back which voices started, stopped or changed. Sound lengths are whole
 * numbers of those frames, so a voice's end falls on a known frame. The last test needs a real
 * OpenAL device and is skipped where none opens.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioListenerSync.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/WavFile.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "support/TempAssetRoot.h"
#include "support/TestContext.h"
#include "support/UnreadableFile.h"
#include "support/TestPaths.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// Writes a 44-byte header and then the data as given, so a test controls every sample byte. The
// number helpers copy integers as they lie in memory, which matches WAV's low-byte-first order on
// a little-endian host.
void WriteWav(const fs::path& path, int channels, int rate, int bits, const std::vector<std::uint8_t>& data) {
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 8 + 16 for the format
  // chunk and 8 for the data chunk's header make 36, plus the data.
  u32(out, static_cast<std::uint32_t>(36 + data.size()));
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);  // PCM
  u16(out, static_cast<std::uint16_t>(channels));
  u32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame: stereo 8-bit at 11025 Hz gives 22050 and 2.
  u32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
  u16(out, static_cast<std::uint16_t>(channels * bits / 8));
  u16(out, static_cast<std::uint16_t>(bits));
  out.write("data", 4);
  u32(out, static_cast<std::uint32_t>(data.size()));
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Sources on an engine whose platform records every sound.
class AudioSourceTest : public ::testing::Test {
protected:

  AudioSource* MakeSource(const std::string& name = "speaker") {
    return engine.CreateGameObject(name)->AddComponent<AudioSource>();
  }
  // 0.125 has an exact binary form, so adding frames up brings no rounding error and a clip's end
  // can be checked to the frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.125);
  }

  // One second of silence; the frames of 0.125 s used below divide it exactly.
  std::unique_ptr<AudioClip> second = AudioClip::FromSamples("second", 8000, 1, std::vector<std::int16_t>(8000));
  // 2000 samples at 8000 Hz last 0.25 s, which is two frames.
  std::unique_ptr<AudioClip> blip = AudioClip::FromSamples("blip", 8000, 1, std::vector<std::int16_t>(2000));
  // Members are destroyed in reverse order, so the context and its sources go before the clips
  // above, which the sources hold by raw pointer. The engine reference and the recorder pointer
  // below lead into this context and must be declared after it.
  test::TestContext ctx;
  Engine& engine = ctx.engine;
  RecordingAudioBackend* recorder = &ctx.audio;
};

TEST(Audio, WithoutADeviceLogsOneLineAndKeepsTheTimingOfSounds) {
  struct Case {
    const char* name;
    AudioSettings settings;
  };
  const Case cases[] = {
      {"switched off", {false, ""}},
      {"device that cannot be opened", {true, "gluebound-no-such-device"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Capturing starts before Open, so a line logged while opening is counted along with those
    // from playing.
    LogCapture log;
    Platform platform;
    platform.audio().Open(c.settings);
    Engine engine(platform);
    auto clip = AudioClip::FromSamples("half", 8000, 1, std::vector<std::int16_t>(4000));
    auto* source = engine.CreateGameObject("speaker")->AddComponent<AudioSource>();
    // Two overlapping sounds, to show that playing does not log again. At 4000 samples and 8000 Hz
    // both last 0.5 s: still running after three frames, over after the fourth.
    source->PlayOneShot(clip.get());
    source->PlayOneShot(clip.get());
    EXPECT_TRUE(source->isPlaying());
    for (int i = 0; i < 3; ++i) engine.Frame(0.125);
    EXPECT_TRUE(source->isPlaying()) << "0.375 s into a 0.5 s clip";
    engine.Frame(0.125);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("silent"), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

TEST(Audio, TheEnvironmentSwitchKeepsAnOpenedPlatformSilent) {
  ::setenv("GLUEBOUND_AUDIO", "off", 1);
  Audio audio;
  // The checks in this test are EXPECT, which carries on after a failure, so the variable is still
  // unset at the end and later tests in the process do not inherit it.
  EXPECT_EQ(audio.Backend().Name(), "silent") << "silent before anything is opened";
  LogCapture log;
  audio.Open(AudioSettings::FromEnvironment());
  EXPECT_EQ(audio.Backend().Name(), "silent");
  EXPECT_EQ(log.Lines().size(), 1u);
  ::unsetenv("GLUEBOUND_AUDIO");
}

TEST(Audio, MasterVolumeAndListenerCarryOverToANewBackend) {
  Audio audio;
  // Volume and listener are set while the initial back end is in place. The recorder arrives
  // afterwards and can know them only if SetBackend passes the stored values on.
  audio.SetMasterVolume(0.25f);
  audio.SetListener({{1, 2, 3}, {0, 0, 1}, {0, 1, 0}});
  auto backend = std::make_unique<RecordingAudioBackend>();
  // The pointer is taken before the move, since ownership then passes to the Audio object, which
  // keeps the recorder alive for the checks.
  RecordingAudioBackend* recorder = backend.get();
  audio.SetBackend(std::move(backend));
  EXPECT_FLOAT_EQ(recorder->masterVolume(), 0.25f);
  EXPECT_EQ(recorder->listener().position, glm::vec3(1, 2, 3));
  // Volumes above the range are clamped: 7 arrives as 1.
  audio.SetMasterVolume(7);
  EXPECT_FLOAT_EQ(recorder->masterVolume(), 1.0f);
}

TEST(AudioClip, LoadsWavFilesAsSixteenBitSamples) {
  test::TempAssetRoot scratch;
  const fs::path dir = scratch.path();
  // Eight-bit WAV samples are unsigned with silence at 0x80, so a byte b becomes (b - 128) * 256:
  // 0xFF gives 127 * 256 = 32512 and 0x00 gives -32768.
  WriteWav(dir / "stereo8.wav", 2, 11025, 8, {0x80, 0xFF, 0x00, 0x80});
  // Sixteen-bit samples are signed, low byte first: 00 40 is 0x4000 = 16384 and 00 C0 is 0xC000 =
  // -16384.
  WriteWav(dir / "mono16.wav", 1, 22050, 16, {0x00, 0x40, 0x00, 0xC0, 0x01, 0x00});
  struct Case {
    const char* file;
    int channels;
    int frequency;
    std::vector<std::int16_t> samples;
  };
  const Case cases[] = {
      {"stereo8.wav", 2, 11025, {0, 32512, -32768, 0}},
      {"mono16.wav", 1, 22050, {16384, -16384, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    auto clip = AudioClip::LoadWav((dir / c.file).string(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.frequency);
    // An ASSERT, because the loop below indexes both vectors by the expected size.
    ASSERT_EQ(clip->samples().size(), c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i)
      EXPECT_NEAR(clip->samples()[i], c.samples[i], 2) << "sample " << i;  // SDL widens through float
    EXPECT_EQ(clip->name(), fs::path(c.file).stem().string());
  }
}

// A header may claim more than the file holds (a file cut short, or one made to make the reader
// allocate gigabytes): the sound is what is there.
TEST(AudioClip, ChunkSizesBeyondTheEndOfTheFileAreCutToWhatItHolds) {
  test::TempAssetRoot scratch;
  const fs::path file = fs::path(scratch.path()) / "cut.wav";
  WriteWav(file, 1, 8000, 16, {1, 0, 2, 0, 3, 0, 4, 0});
  std::string bytes;
  {
    // The inner scope closes the reader before the same file is rewritten below.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Overwrites both size fields with 0xFFFFFFF0. The RIFF size sits at offset 4; the data size is
  // the 4 bytes before the 8 bytes of samples, hence 12 from the end.
  for (std::size_t at : {std::size_t{4}, bytes.size() - 12}) bytes.replace(at, 4, "\xF0\xFF\xFF\xFF", 4);
  // With its RIFF header and without (the reader takes a file that starts at "WAVE" too).
  for (const std::string& content : {bytes, bytes.substr(8)}) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadWav opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    std::string error;
    auto clip = AudioClip::LoadWav(file.string(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frameCount(), 4u);
    EXPECT_EQ(clip->samples()[3], 4);
  }

  WriteWav(file, 1, 8000, 16, {});
  std::string error;
  auto clip = AudioClip::LoadWav(file.string(), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->frameCount(), 0u) << "an empty data chunk is a silent clip";
}

TEST(AudioClip, TheCommittedClickIsAShortMonoSound) {
  std::string error;
  auto clip = AudioClip::LoadWav(gb::test::SourcePath("assets/sounds/click.wav"), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_GT(clip->length(), 0.01);
  EXPECT_LT(clip->length(), 0.2);
}

// A sound whose file is a folder, fails to read, never ends or is far too large once aborted the
// game from inside the stream, or read gigabytes before anything refused it.
TEST(AudioClip, AFileThatCannotBeReadLeavesTheClipSilentAndIsReportedOnce) {
  test::TempAssetRoot scratch;
  const fs::path dir = scratch.path();
  std::ofstream(dir / "broken.wav") << "not a wave file";
  fs::create_directory(dir / "folder.wav");
  test::MakeUnreadableFile(dir / "unreadable.wav");
  fs::create_symlink("/dev/zero", dir / "zero.wav");
  std::ofstream(dir / "huge.wav").close();
  // One byte over the limit, the smallest size that must be refused.
  fs::resize_file(dir / "huge.wav", AudioClip::kMaxFileBytes + 1);  // sparse: costs no disk
  const std::pair<const char*, const char*> cases[] = {
      {"missing.wav", "does not exist"},
      {"broken.wav", "is not a WAV file"},
      {"folder.wav", "is a directory, not a file"},
      {"unreadable.wav", "cannot be read (Input/output error)"},
      {"zero.wav", "is not a regular file"},
      {"huge.wav", "is larger than the 64 MiB"},
  };
  for (const auto& [file, problem] : cases) {
    SCOPED_TRACE(file);
    // A new clip for each case, because the failure is remembered per clip.
    AudioClip clip;
    clip.SetName("Sound");
    clip.file = (dir / file).string();
    LogCapture log;
    EXPECT_FALSE(clip.EnsureLoaded());
    // The second call must fail again without logging again, which is what the count of one error
    // below checks.
    EXPECT_FALSE(clip.EnsureLoaded());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("AudioClip 'Sound': " + clip.file + ": " + problem)) << log.Texts(LogLevel::Error)[0];
    EXPECT_EQ(clip.frameCount(), 0u);
  }
}

// Shifts put the low byte first whatever the host's byte order: 0x1234 becomes 34 12. U32 does the
// same with halves, so 8000 = 0x1F40 becomes 40 1F 00 00.
std::string U16(std::uint16_t v) { return {char(v), char(v >> 8)}; }
std::string U32(std::uint32_t v) { return U16(std::uint16_t(v)) + U16(std::uint16_t(v >> 16)); }

// A WAV file's bytes: a format chunk (`format` as given, or the extensible layout around it) and
// a data chunk.
std::string Wav(std::uint16_t format, int channels, int bits, const std::string& data, bool extensible = false,
                std::uint32_t rate = 8000) {
  // Bytes per frame: four 16-bit channels give 8.
  const auto block = static_cast<std::uint16_t>(channels * bits / 8);
  std::string fmt = U16(extensible ? 0xFFFE : format) + U16(std::uint16_t(channels)) + U32(rate) + U32(rate * block) +
                    U16(block) + U16(std::uint16_t(bits));
  // The extensible layout puts 0xFFFE in the usual format field and moves the real format here.
  // The 22 counts the bytes after itself, 2 + 4 + 2 + 14, so the chunk grows from 16 to 40 bytes.
  // The last 14 are filler.
  if (extensible) fmt += U16(22) + U16(std::uint16_t(bits)) + U32(0) + U16(format) + std::string(14, '\x01');
  const std::string body = "WAVE" + ("fmt " + U32(std::uint32_t(fmt.size())) + fmt) + ("data" + U32(std::uint32_t(data.size())) + data);
  return "RIFF" + U32(std::uint32_t(body.size())) + body;
}

std::string Floats(std::initializer_list<float> values) {
  std::string out;
  for (float v : values) out.append(reinterpret_cast<const char*>(&v), sizeof v);
  return out;
}

TEST(WavSound, ReadsIntegerAndFloatSamplesAndMixesManyChannelsDownToStereo) {
  struct Case {
    const char* name;
    std::string bytes;
    int channels;
    std::vector<std::int16_t> samples;
  };
  // Wider integers keep their top 16 bits: 0x400000 gives 16384, and 0xBFFFFF gives 0xBFFF =
  // -16385, rounded down. Floats scale by 32767 and round, so 0.5 becomes 16384, while 2.0 is
  // clamped to 32767. In the four-channel case the left side is (4000 + (2000 + 2000) / 2) / 2 =
  // 3000 and the right (0 + 2000) / 2 = 1000. Byte literals holding zeros are given a length, or
  // the string would end at the first zero.
  const Case cases[] = {
      {"24-bit", Wav(1, 1, 24, std::string("\x00\x00\x40\xFF\xFF\xBF", 6)), 1, {16384, -16385}},
      {"32-bit", Wav(1, 1, 32, std::string("\x00\x00\x00\x40", 4)), 1, {16384}},
      {"float", Wav(3, 1, 32, Floats({0.5f, -1.0f, 2.0f})), 1, {16384, -32767, 32767}},
      {"float, extensible", Wav(3, 2, 32, Floats({0.5f, -0.5f}), true), 2, {16384, -16384}},
      // Channels past two go half into each side: (l + (c + r2) / 2) / 2.
      {"four channels", Wav(1, 4, 16, U16(4000) + U16(0) + U16(2000) + U16(2000)), 2, {3000, 1000}},
      {"a frame cut short is dropped", Wav(1, 2, 16, U16(1) + U16(2) + U16(3)), 2, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    std::optional<WavSound> sound = WavSound::Decode(c.bytes, why);
    ASSERT_TRUE(sound) << why;
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->frequency, 8000);
    EXPECT_EQ(sound->samples, c.samples);
  }
}

TEST(WavSound, RefusesWhatItCannotPlayAndSaysWhy) {
  std::string noData = Wav(1, 1, 16, "");
  // Renaming the chunk leaves its size valid, so the reader can step over it and reach the end
  // without finding any data.
  noData.replace(noData.find("data"), 4, "junk");
  // 0x1234 is reported in decimal as 4660. The extensible case is cut to 40 bytes of file: 12 of
  // RIFF header and 8 of chunk header leave 20 of the 40 format bytes.
  const std::pair<std::string, const char*> cases[] = {
      {std::string("RIFF\x04\x00\x00\x00AVI ", 12), "is not a WAV file"},
      {std::string("RIFF\x04\x00\x00\x00WAVE", 12), "has no format chunk"},
      {noData, "has no data chunk"},
      {Wav(2, 1, 4, "\x01\x02"), "holds ADPCM compressed sound"},
      {Wav(0x1234, 1, 16, ""), "holds sound in format 4660"},
      {Wav(1, 1, 12, ""), "holds 12-bit integer samples"},
      {Wav(3, 1, 16, ""), "holds 16-bit float samples"},
      {Wav(1, 0, 16, ""), "has no channels"},
      {Wav(1, 1, 16, "", false, 0), "has a sample rate of 0 Hz"},
      {Wav(1, 1, 16, "", false, 1'000'000), "has a sample rate of 1000000 Hz"},
      {Wav(1, 1, 16, "", true).substr(0, 40), "extensible format chunk is shorter than 40 bytes"},
  };
  for (const auto& [bytes, why] : cases) {
    SCOPED_TRACE(why);
    std::string problem;
    EXPECT_FALSE(WavSound::Decode(bytes, problem));
    EXPECT_NE(problem.find(why), std::string::npos) << problem;
  }
  std::string badBlock = Wav(1, 2, 16, "");
  // Offset 32 is the low byte of the frame size: 12 bytes of RIFF header, 8 of chunk header, then
  // format, channels, rate and byte rate taking 12.
  badBlock[32] = 3;  // the frame size of two 16-bit channels is 4
  std::string problem;
  EXPECT_FALSE(WavSound::Decode(badBlock, problem));
  EXPECT_NE(problem.find("frame size of 3 bytes does not match 2 channels of 16 bits"), std::string::npos) << problem;
}

TEST_F(AudioSourceTest, OneShotsOverlapAndPlayRestartsOnlyTheSourcesOwnClip) {
  AudioSource* source = MakeSource();
  source->clip = second.get();
  source->volume = 0.5f;
  // The one-shot's scale multiplies the source's volume: 0.5 * 0.5 = 0.25.
  source->PlayOneShot(blip.get(), 0.5f);
  source->Play();
  source->Play();
  ASSERT_EQ(recorder->played().size(), 3u);
  EXPECT_EQ(recorder->played()[0].clip, "blip");
  EXPECT_FLOAT_EQ(recorder->played()[0].params.gain, 0.25f);
  // Voice 0 is the one-shot and voices 1 and 2 come from the two Play calls. The second Play stops
  // voice 1 alone.
  EXPECT_EQ(recorder->stopped(), std::vector<VoiceId>{recorder->played()[1].voice});
  EXPECT_TRUE(recorder->IsPlaying(recorder->played()[0].voice)) << "the one-shot goes on";
}

TEST_F(AudioSourceTest, IsPlayingCountsOneShotsAndStopSilencesEverything) {
  AudioSource* source = MakeSource();
  source->clip = second.get();
  // Looping applies to the source's own clip; the one-shot below still ends after its two frames.
  source->loop = true;
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(blip.get());
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_FALSE(source->isPlaying()) << "the quarter-second one-shot is over";
  source->Play();
  // 20 frames are 2.5 s, well past the one-second clip's first end.
  Frames(20);
  EXPECT_TRUE(source->isPlaying()) << "a looping clip plays until stopped";
  source->PlayOneShot(blip.get());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // The looping clip and the second one-shot. The first one-shot ran out by itself and does not
  // count as stopped.
  EXPECT_EQ(recorder->stopped().size(), 2u);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesIt) {
  struct Case {
    const char* name;
    void (*silence)(Engine&, AudioSource&);
  };
  const Case cases[] = {
      {"disabled", [](Engine&, AudioSource& s) { s.SetEnabled(false); }},
      {"object deactivated", [](Engine&, AudioSource& s) { s.gameObject().SetActive(false); }},
      {"object destroyed", [](Engine& e, AudioSource& s) { e.Destroy(&s.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder is shared by the cases; clearing it makes voice 0 below the one this case
    // starts.
    recorder->Clear();
    AudioSource* source = MakeSource();
    source->clip = second.get();
    source->Play();
    // The id is copied out first, since the source may be gone after the call below and must not
    // be touched again.
    VoiceId voice = recorder->played().at(0).voice;
    c.silence(engine, *source);
    Frames(1);
    EXPECT_FALSE(recorder->IsPlaying(voice));
  }
}

TEST_F(AudioSourceTest, PlayingVoicesFollowVolumeAndPositionChanges) {
  AudioSource* source = MakeSource();
  source->clip = second.get();
  source->spatialBlend = 1;
  source->maxDistance = 20;
  source->gameObject().transform().SetPosition({1, 2, 3});
  source->Play();
  VoiceId voice = recorder->played().at(0).voice;
  EXPECT_EQ(recorder->paramsOf(voice)->position, glm::vec3(1, 2, 3));
  source->volume = 0.2f;
  source->gameObject().transform().SetPosition({4, 5, 6});
  // Changes to a playing voice are checked after a frame, and the parameters are looked up afresh
  // rather than through an earlier pointer.
  Frames(1);
  const VoiceParams* now = recorder->paramsOf(voice);
  ASSERT_NE(now, nullptr);
  EXPECT_FLOAT_EQ(now->gain, 0.2f);
  EXPECT_EQ(now->position, glm::vec3(4, 5, 6));
  EXPECT_FLOAT_EQ(now->spatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(now->maxDistance, 20.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenEnabled) {
  GameObject* object = engine.CreateGameObject("ambience");
  // Deactivating the object before adding the source holds back its enabling until clip and
  // playOnAwake are set.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->clip = second.get();
  source->playOnAwake = true;
  EXPECT_TRUE(recorder->played().empty());
  object->SetActive(true);
  // No frame is run in between: the sound starts within SetActive.
  ASSERT_EQ(recorder->played().size(), 1u);
  EXPECT_EQ(recorder->played()[0].clip, "second");
}

// A camera rig that moves its object late in the frame, as a follow camera does.
class LateMover : public Component {
public:
  void LateUpdate() override {
    // The position differs in every frame, so a listener one frame behind would show an x that is
    // off by one. The 90 degree turn about Y points forward along +X.
    const float step = static_cast<float>(engine().time().frameCount);
    transform().SetPosition({step, 5, -10});
    transform().SetEulerAngles({0, 90, 0});
  }
};

TEST(AudioListener, IsWhereTheMainCameraWasMovedToInTheSameFrame) {
  for (bool withListener : {true, false}) {
    SCOPED_TRACE(withListener ? "a listener on the camera" : "the main camera alone");
    test::TestContext context;
    AudioListenerSync::Of(context.engine);
    GameObject* camera = context.engine.CreateGameObject("camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    // The listener's own updates come first: following in LateUpdate would lag a frame behind.
    if (withListener) camera->AddComponent<AudioListener>();
    camera->AddComponent<LateMover>();
    for (int frame = 1; frame <= 3; ++frame) {
      context.engine.Frame(0.125);
      const ListenerPose& ears = context.audio.listener();
      EXPECT_EQ(ears.position, camera->transform().position());
      // Comparing with the transform alone would also pass if the object had never moved; the
      // frame count proves that LateMover ran first.
      EXPECT_EQ(ears.position.x, static_cast<float>(context.engine.time().frameCount));
      EXPECT_NEAR(ears.forward.x, 1.0f, 1e-5f);
      EXPECT_NEAR(ears.up.y, 1.0f, 1e-5f);
    }
  }
}

TEST_F(AudioSourceTest, TheListenerEnabledLastWinsAndDisablingItHandsBack) {
  AudioListenerSync::Of(engine);
  GameObject* first = engine.CreateGameObject("first");
  first->transform().SetPosition({1, 0, 0});
  first->AddComponent<AudioListener>();
  GameObject* later = engine.CreateGameObject("second");
  later->transform().SetPosition({2, 0, 0});
  later->AddComponent<AudioListener>();
  Frames(1);
  EXPECT_EQ(recorder->listener().position.x, 2.0f);
  // With the later listener's object inactive, the earlier one takes over again, at x = 1, without
  // being re-enabled.
  later->SetActive(false);
  Frames(1);
  EXPECT_EQ(recorder->listener().position.x, 1.0f);
}

TEST(OpenAlBackend, PlaysAndStopsAVoiceWhereADeviceExists) {
  std::string error;
  auto backend = OpenAlBackend::Open(AudioSettings::FromEnvironment().device, error);
  // A machine without a usable device skips the test and shows the reason instead of failing.
  if (!backend) GTEST_SKIP() << error;
  auto clip = AudioClip::FromSamples("tone", 8000, 1, std::vector<std::int16_t>(8000, 1000));
  VoiceId voice = backend->Start(*clip, {0.1f, false, 1, {0, 0, 5}, 1, 50});
  // Start returns 0 when no voice was started. The clip lasts a full second, so it cannot have run
  // out by the check that follows.
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_EQ(backend->Start(AudioClip(), {}), 0u) << "a clip without samples";
}

}  // namespace
}  // namespace gb
