#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/HapticConfigManager.h"
#include "gluebound/framework/core/HyperCore.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/haptics/RecordingHaptics.h"
#include "support/StandInGameModelSource.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

using gb::HapticType;

// A boot-scene-like core: the core object with its click source, a haptic config manager whose
// click is Success (so the config is seen to be read), and a game model reached the way the
// game controller will hand it over.
class HyperCoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    config.Click = HapticType::Success;
    engine.CreateGameObject("Haptics")->AddComponent<HapticConfigManager>()->configAndroid = &config;
    gb::GameObject* object = engine.CreateGameObject("Core");
    // Kept inactive while the parts are added, so the core's Awake runs only after the audio
    // source is there and has its clip.
    object->SetActive(false);
    object->AddComponent<gb::AudioSource>()->clip = click.get();
    core = object->AddComponent<HyperCore>();
    object->SetActive(true);
  }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& p : audio.played()) out.push_back(p.clip);
    return out;
  }

  // Silent clips of 0.05 s and 0.5 s at 8000 samples a second. They are declared before the
  // context so that they outlive the engine whose audio sources point at them.
  std::unique_ptr<gb::AudioClip> click = gb::AudioClip::FromSamples("click", 8000, 1, std::vector<std::int16_t>(400));
  std::unique_ptr<gb::AudioClip> chime = gb::AudioClip::FromSamples("chime", 8000, 1, std::vector<std::int16_t>(4000));
  gb::test::TestContext ctx;
  gb::Engine& engine = ctx.engine;
  gb::RecordingHaptics& haptics = ctx.haptics;
  gb::RecordingAudioBackend& audio = ctx.audio;
  // Declared after the engine and before the source, because the next initializer needs both.
  GameModel model;
  test::StandInGameModelSource* modelSource = test::PutGameModel(engine, &model);
  HapticConfig config;
  HyperCore* core = nullptr;
};

TEST_F(HyperCoreTest, CreationSetsTheFrameRateWithoutVerticalSync) {
  EXPECT_EQ(ctx.platform.application().targetFrameRate(), 60);
  EXPECT_EQ(ctx.platform.application().vSyncCount(), 0);
  EXPECT_EQ(HyperCore::Instance(), core);
  EXPECT_EQ(core->gameModel(), &model);
}

TEST_F(HyperCoreTest, HapticsFollowTheVibrationSettingButTheClickAlwaysSounds) {
  struct Case {
    const char* name;
    bool vibration;
    // A plain function pointer is enough because the calls under test are static and the lambdas
    // capture nothing.
    void (*act)();
    std::vector<HapticType> haptics;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {"vibrate, vibration on", true, [] { HyperCore::Vibrate(HapticType::HeavyImpact); }, {HapticType::HeavyImpact}, {}},
      {"vibrate, vibration off", false, [] { HyperCore::Vibrate(HapticType::HeavyImpact); }, {}, {}},
      {"click, vibration on", true, [] { HyperCore::Click(); }, {HapticType::Success}, {"click"}},
      {"click, vibration off", false, [] { HyperCore::Click(); }, {}, {"click"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so the recordings of the previous row have to go first.
    haptics.Clear();
    audio.Clear();
    model.VibrationEnabled = c.vibration;
    gb::LogCapture log;
    c.act();
    EXPECT_EQ(haptics.played(), c.haptics);
    EXPECT_EQ(Sounds(), c.sounds);
    // The log line comes with the sound, not with the haptic: a click with vibration off still
    // writes it.
    EXPECT_EQ(log.Contains("CLICK"), !c.sounds.empty());
  }
}

TEST_F(HyperCoreTest, WithoutAGameModelThereIsNoHapticUntilOneAppears) {
  modelSource->model = nullptr;
  engine.Destroy(&core->gameObject());
  // Lets the engine finish with the destroyed core, so the next static call has to make a new one.
  engine.Frame(1.0 / 60);
  HyperCore::Vibrate(HapticType::Warning);  // a core made on demand, before the controller has a model
  EXPECT_TRUE(haptics.played().empty());
  modelSource->model = &model;
  // Works without any further setup, so the core must look for the model again after a failed
  // attempt.
  HyperCore::Vibrate(HapticType::Warning);
  EXPECT_EQ(haptics.played(), std::vector<HapticType>{HapticType::Warning});
}

TEST_F(HyperCoreTest, PlayWaitsItsDelayInGameTime) {
  struct Case {
    const char* name;
    float delay;
    int pausedFrames;  // frames of time scale 0 right after the call
    double playedAfter;  // game seconds after the call
  };
  const Case cases[] = {
      {"no delay plays at once", 0, 0, 0},
      {"half a second", 0.5f, 0, 0.5},
      {"half a second with a pause first", 0.5f, 30, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio.Clear();
    engine.Frame(0.125);
    const double calledAt = engine.time().time;
    const double calledAtReal = engine.time().unscaledTime;
    HyperCore::Play(chime.get(), c.delay);
    engine.time().timeScale = c.pausedFrames ? 0.0f : 1.0f;
    // Thirty paused frames pass 3.75 real seconds and no game time. The half-second sound
    // therefore still needs four running frames and comes at least 4.25 real seconds after the
    // call.
    for (int i = 0; i < c.pausedFrames; ++i) engine.Frame(0.125);
    engine.time().timeScale = 1;
    // Stops at the first sound and gives up after 1.5 game seconds, so a sound that never comes
    // fails the test instead of hanging it.
    for (int i = 0; i < 12 && audio.played().empty(); ++i) engine.Frame(0.125);
    ASSERT_EQ(Sounds(), std::vector<std::string>{"chime"});
    // Steps of 0.125 are exact in binary, so the sums carry no rounding error.
    EXPECT_DOUBLE_EQ(audio.played()[0].time - calledAt, c.playedAfter);
    EXPECT_GE(audio.played()[0].unscaledTime - calledAtReal, c.playedAfter + c.pausedFrames * 0.125);
  }
}

TEST_F(HyperCoreTest, AManagerWithoutItsAssetFallsBackToTheDefaultConfig) {
  HapticConfigManager::Instance()->configAndroid = nullptr;
  gb::LogCapture log;
  // Selection differs from the fixture's Success, which shows that the fixture's config is out of
  // use.
  EXPECT_EQ(HapticConfigManager::Config().Click, HapticType::Selection);
  EXPECT_EQ(HapticConfigManager::Config().TapeThrow, HapticType::HeavyImpact);
  // The fallback may warn once but not on each of the two reads.
  EXPECT_LE(log.Count(gb::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace gluebound
