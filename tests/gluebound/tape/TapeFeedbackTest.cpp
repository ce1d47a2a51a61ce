/*
 * Checks what the player hears and feels while a tape is pulled, thrown and stuck, and two small
 * components that change a tape's width or slow a pair of sliders. Most tests raise the tape's
 * events by hand and read which clips or pulses the recording audio and haptics took in. The
 * worlds build on each other: FeedbackWorld adds a game model and a log capture to the tape world,
 * and SoundsWorld adds clips and helpers. Components get a frame after being added, before events
 * are raised.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gluebound/flow/GameModel.h"
#include "gluebound/level/LevelController.h"
#include "gluebound/props/MoveLeftRight.h"
#include "gluebound/props/ObstacleSound.h"
#include "gluebound/tape/SlidingTapeAttachListener.h"
#include "gluebound/tape/TapeHaptic.h"
#include "gluebound/tape/TapeSounds.h"
#include "gluebound/tape/ThicknessParam.h"
#include "gluebound/tape/TapeWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "support/StandInGameModelSource.h"

namespace gluebound {
namespace {

using gb::HapticType;

constexpr float kFrame = 1.0f / 60;

// Samples of value 0, in one channel at 8000 a second: 0.1 s makes 800. Only the name and the
// length matter to the tests. The caller owns the clip, and components are given plain pointers to
// it.
std::unique_ptr<gb::AudioClip> Clip(const std::string& name, float seconds = 0.1f) {
  return gb::AudioClip::FromSamples(name, 8000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(8000 * seconds)));
}

/// A tape world whose player has vibration on, so every pulse reaches the recording haptics.
struct FeedbackWorld : test::TapeWorld {
  GameModel model;
  gb::LogCapture log;

  FeedbackWorld() {
    model.VibrationEnabled = true;
    test::PutGameModel(engine, &model);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Names in playing order since the recording was last cleared, so tests clear it before the
  // event they look at.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& p : ctx.audio.played()) names.push_back(p.clip);
    return names;
  }
};

TEST(TapeHaptic, TicksOncePerPeriodOfStretchAndPulsesAtFullLength) {
  FeedbackWorld w;
  // There is no Tape on this object: the handler is called directly, which leaves out the pulse
  // for a new tape.
  auto* haptic = w.engine.CreateGameObject("tape")->AddComponent<TapeHaptic>();
  // The shipped tuning: a tick every 0.1 of the longest length, long from 0.8 on.
  struct Step {
    float diff, percent;
    std::vector<HapticType> pulses;
  };
  const HapticType shortTick = HapticType::LightImpact, longTick = HapticType::MediumImpact;
  // The stretch is rounded to the nearest tenth, so 0.44 counts as 0.4 and 0.47 as 0.5, and a tick
  // comes only when the tenth changes.
  const std::vector<Step> steps = {
      {+0.1f, 0.42f, {shortTick}},               // p 0.4: a new period
      {+0.1f, 0.44f, {}},                         // p 0.4 again: no second tick
      {+0.1f, 0.47f, {shortTick}},               // p 0.5
      {+0.4f, 0.86f, {longTick}},                // p 0.9: a long tape ticks stronger
      {+0.2f, 1.0f, {HapticType::Success}},      // full length: the completion pulse, no tick
      {+0.1f, 1.1f, {}},                          // over-drag while completed: silent
      {-0.2f, 1.03f, {}},                         // shrinking, still at full length: stays completed
      {-0.2f, 0.86f, {longTick}},                // below full: re-armed, and p 0.9 ticks
      {+0.2f, 1.04f, {HapticType::Success}},     // full again: completes again
      {-0.9f, 0.12f, {shortTick}},               // back to short
  };
  // The steps share one component, which remembers the last tenth and whether it has completed, so
  // each row depends on those above it and their order matters.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    w.ctx.haptics.Clear();
    haptic->OnSizeChanged(steps[i].diff, steps[i].percent);
    EXPECT_EQ(w.ctx.haptics.played(), steps[i].pulses);
  }
  EXPECT_TRUE(w.log.Contains("haptic: complete"));
}

TEST(TapeHaptic, PulsesWhenTheTapeAppearsIsThrownAndFirstHits) {
  FeedbackWorld w;
  Tape* tape = w.MakeTape({0, 0, 0});
  tape->gameObject().AddComponent<TapeHaptic>();
  // This frame brings the pulse for the new tape, the first of the three expected below.
  w.Frames(1);
  tape->OnThrow.Raise();
  tape->OnFirstHit.Raise();
  EXPECT_EQ(w.ctx.haptics.played(),
            (std::vector<HapticType>{HapticType::LightImpact, HapticType::HeavyImpact, HapticType::Success}));
  EXPECT_TRUE(w.log.Contains("haptic TapeCreated"));
  EXPECT_TRUE(w.log.Contains("haptic TapeThrow"));
  EXPECT_TRUE(w.log.Contains("haptic hit"));

  w.ctx.haptics.Clear();
  // The setting is looked up at each pulse, so switching it off works at once on a tape that
  // already exists.
  w.model.VibrationEnabled = false;
  tape->OnThrow.Raise();
  EXPECT_TRUE(w.ctx.haptics.played().empty()) << "vibration off";
}

// Holds the clips that the components below only point to, so they stay valid for the length of a
// test.
struct SoundsWorld : FeedbackWorld {
  std::unique_ptr<gb::AudioClip> pullShort = Clip("short"), pullMedium = Clip("medium"), pullLong = Clip("long");
  std::unique_ptr<gb::AudioClip> whoosh = Clip("whoosh"), snapClip = Clip("snap"), fallbackClip = Clip("fallback");
  std::unique_ptr<gb::AudioClip> charge = Clip("charge"), zap = Clip("zap");

  TapeSounds* Sounds(Tape* tape) {
    auto* sounds = tape->gameObject().AddComponent<TapeSounds>();
    // The order sets the meaning of the index: growing moves it towards the last clip, shrinking
    // towards the first.
    sounds->pullSounds = {pullShort.get(), pullMedium.get(), pullLong.get()};
    sounds->throwSounds = {whoosh.get()};
    sounds->electricStartSound = charge.get();
    sounds->electricSounds = {zap.get()};
    return sounds;
  }
  ObstacleSound* Obstacle(gb::GameObject& on, gb::AudioClip* clip) {
    auto* sound = on.AddComponent<ObstacleSound>();
    sound->soundClips = {clip};
    // Without a delay the snap sounds during the event itself, so a test can read it on the next
    // line.
    sound->snapDelay = 0;
    return sound;
  }
  /// The tape's fallback sits on a child of its own: the sheet's renderer is out of sight until
  /// it is thrown, and a sound on an object with a hidden renderer stays silent.
  ObstacleSound* Fallback(Tape& tape) {
    gb::GameObject* child = engine.CreateGameObject("fallback");
    child->transform().SetParent(&tape.transform(), false);
    return Obstacle(*child, fallbackClip.get());
  }
  /// Long enough for every 0.1 s clip to end.
  void Quiet() { Frames(8); }
};

TEST(TapeSounds, PullSoundsStepOneClipPerPullAndStopAtBothEnds) {
  SoundsWorld w;
  Tape* tape = w.MakeTape({0, 0, 0});
  w.Sounds(tape);
  w.Frames(1);
  struct Pull {
    float diff;
    bool waitForQuiet;
    const char* plays;  // null: nothing
  };
  // The index starts at the first clip; a grow moves it up before playing.
  const std::vector<Pull> pulls = {
      {+0.3f, true, "medium"},  {+0.3f, false, nullptr},  // a pull while a pull sound plays is silent
      {+0.3f, true, "long"},    {+0.3f, true, "long"},    // stops at the top
      {+0.05f, true, nullptr},  {-0.04f, true, nullptr},  // a tremble of 0.05 or less
      {-0.3f, true, "medium"},  {-0.3f, true, "short"},   {-0.3f, true, "short"},  // and at the bottom
  };
  for (std::size_t i = 0; i < pulls.size(); ++i) {
    SCOPED_TRACE("pull " + std::to_string(i));
    if (pulls[i].waitForQuiet) w.Quiet();
    // Cleared after the wait, so that only this pull's clip is compared.
    w.ctx.audio.Clear();
    // The sign and size of the change pick the clip; the second value, the share of the full
    // length, stays the same throughout.
    tape->OnSizeChanged.Raise(pulls[i].diff, 0.5f);
    EXPECT_EQ(w.Played(), pulls[i].plays ? std::vector<std::string>{pulls[i].plays} : std::vector<std::string>{});
  }
  w.ctx.audio.Clear();
  // The clip of the last pull is still playing here. Unlike a pull, the throw does not wait for
  // it.
  tape->OnThrow.Raise();
  EXPECT_EQ(w.Played(), std::vector<std::string>{"whoosh"});
}

TEST(TapeSounds, EmptyClipListsAndNoFallbackStaySilent) {
  SoundsWorld w;
  Tape* tape = w.MakeTape({0, 0, 0});
  TapeSounds* sounds = w.Sounds(tape);
  sounds->pullSounds.clear();
  sounds->throwSounds.clear();
  gb::GameObject* wall = w.Box("wall", {0, 0, 5}, {1, 1, 1});
  w.Frames(1);
  tape->OnSizeChanged.Raise(+0.3f, 0.5f);
  tape->OnSizeChanged.Raise(-0.3f, 0.5f);
  tape->OnThrow.Raise();
  std::vector<gb::Rigidbody*> bodies = {wall->GetComponent<gb::Rigidbody>()};
  tape->OnBodyAttached.Raise(bodies);
  // Raised a second time to show that the missing fallback is logged on the first snap only.
  tape->OnBodyAttached.Raise(bodies);
  EXPECT_TRUE(w.Played().empty());
  // With no clips to step through, the index must stay at 0 after a grow and a shrink.
  EXPECT_EQ(sounds->lastPullSoundPlayedIndex(), 0);
  int missing = 0;
  for (const auto& line : w.log.Lines()) missing += line.text.find("fallback ObstacleSound") != std::string::npos;
  EXPECT_EQ(missing, 1) << "said once";
}

TEST(TapeSounds, SnapsSoundTheBodysOwnObstacleElseTheFallbackAndStopAtADeadEnemy) {
  SoundsWorld w;
  Tape* tape = w.MakeTape({0, 0, 0});
  TapeSounds* sounds = w.Sounds(tape);
  sounds->thisObstacleSound = w.Fallback(*tape);
  gb::GameObject* crate = w.Box("crate", {0, 0, 5}, {1, 1, 1});
  gb::GameObject* wall = w.Box("wall", {3, 0, 5}, {1, 1, 1});
  // The sound sits on the crate's parent: ancestors count.
  gb::GameObject* holder = w.engine.CreateGameObject("holder");
  // The crate keeps its place in the world under its new parent.
  crate->transform().SetParent(&holder->transform(), true);
  w.Obstacle(*holder, w.snapClip.get());
  test::RecordingEnemy* enemy = w.MakeEnemy("enemy", {-3, 0, 5});
  gb::GameObject* bone = w.Bone("bone", &enemy->gameObject(), {-3, 1, 5}, 0.2f, 1);
  w.Frames(2);

  auto* crateBody = crate->GetComponent<gb::Rigidbody>();
  auto* wallBody = wall->GetComponent<gb::Rigidbody>();
  // Bodies are handled in the order of the batch: the crate finds the sound on its parent, the
  // wall has none and takes the fallback.
  tape->OnBodyAttached.Raise({crateBody, wallBody});
  EXPECT_EQ(w.Played(), (std::vector<std::string>{"snap", "fallback"}));
  EXPECT_TRUE(sounds->hasFirstSnap());

  w.Quiet();
  w.ctx.audio.Clear();
  enemy->Kill({0, 0, 1});
  ASSERT_TRUE(enemy->IsKilled());
  // The bone belongs to the killed enemy. This snap is still heard, and it is the one that
  // silences the tape.
  tape->OnBodyAttached.Raise({bone->GetComponent<gb::Rigidbody>()});
  EXPECT_EQ(w.Played(), std::vector<std::string>{"fallback"}) << "the snap onto the ragdoll still sounds";
  w.Quiet();
  w.ctx.audio.Clear();
  // The crate, with a sound of its own, was heard before; only the dead enemy in between makes the
  // difference.
  tape->OnBodyAttached.Raise({crateBody});
  EXPECT_TRUE(w.Played().empty()) << "silent from then on";
}

TEST(TapeSounds, SnapsFallSilentOnceMaxSnapTimeHasPassedSinceTheFirst) {
  SoundsWorld w;
  Tape* tape = w.MakeTape({0, 0, 0});
  TapeSounds* sounds = w.Sounds(tape);
  sounds->thisObstacleSound = w.Fallback(*tape);
  gb::GameObject* wall = w.Box("wall", {3, 0, 5}, {1, 1, 1});
  w.Frames(1);
  tape->OnBodyAttached.Raise({wall->GetComponent<gb::Rigidbody>()});
  // The conversion to whole frames rounds down, so two more are added to be surely past the limit,
  // which is counted from the first snap.
  w.Frames(static_cast<int>(sounds->maxSnapTime / kFrame) + 2);
  w.ctx.audio.Clear();
  tape->OnBodyAttached.Raise({wall->GetComponent<gb::Rigidbody>()});
  EXPECT_TRUE(w.Played().empty());
}

TEST(TapeSounds, ElectricCrackleStartsAtTheSecondPullClipOneTapeAtATimeAndEndsAfterTheFirstSnap) {
  SoundsWorld w;
  Tape* first = w.MakeTape({0, 0, 0});
  first->IsElectric = true;
  TapeSounds* a = w.Sounds(first);
  Tape* second = w.MakeTape({0, 0, 0});
  second->IsElectric = true;
  TapeSounds* b = w.Sounds(second);
  // With both ends of the range at 1 the random wait is always 1 s, which makes the times of the
  // checks predictable.
  b->electricDelayRange = {1, 1};  // checks at 3 and 4 s after the snap, which is when it starts
  gb::GameObject* wall = w.Box("wall", {3, 0, 5}, {1, 1, 1});
  w.Frames(1);

  // The first grow moves the index from 0 to 1, the second clip, and that starts the crackle: the
  // charge plays along with the pull sound.
  first->OnSizeChanged.Raise(+0.3f, 0.5f);
  EXPECT_TRUE(a->electricityRunning());
  EXPECT_EQ(w.Played(), (std::vector<std::string>{"medium", "charge"}));
  w.Frames(static_cast<int>(2.5f / kFrame));
  const std::vector<std::string> played = w.Played();
  EXPECT_NE(std::count(played.begin(), played.end(), "zap"), 0) << "crackles after the charge";

  // Only one crackle runs at a time across tapes, so starting the second must stop the first.
  second->OnSizeChanged.Raise(+0.3f, 0.5f);
  EXPECT_FALSE(a->electricityRunning()) << "the newer tape takes the crackle over";
  EXPECT_TRUE(b->electricityRunning());
  second->OnSizeChanged.Raise(+0.3f, 0.5f);  // its index moves on; it does not restart
  EXPECT_TRUE(b->electricStarted());

  second->OnBodyAttached.Raise({wall->GetComponent<gb::Rigidbody>()});
  // Ends at the first check after more than maxElectricityTime (3 s) since the snap.
  w.Frames(static_cast<int>(2.9f / kFrame));
  EXPECT_TRUE(b->electricityRunning());
  w.Frames(static_cast<int>(1.3f / kFrame));
  EXPECT_FALSE(b->electricityRunning());
}

TEST(ThicknessParam, WidensTheTapeOnlyWhileTheExtraWidthRewardIsOn) {
  for (bool reward : {false, true}) {
    SCOPED_TRACE(reward ? "reward" : "no reward");
    FeedbackWorld w;
    auto* level = w.engine.CreateGameObject("level")->AddComponent<LevelController>();
    // The flag is set before the frame in which ThicknessParam reads it.
    level->hasExtraTapeReward = reward;
    Tape* tape = w.MakeTape({0, 0, 0});
    tape->ThicknessFactor = 1.5f;
    tape->gameObject().AddComponent<ThicknessParam>();
    w.Frames(1);
    // The reward multiplies the tape's own factor instead of replacing it: 1.5 * 1.4 = 2.1.
    // Without it the factor stays as it was.
    EXPECT_FLOAT_EQ(tape->ThicknessFactor, reward ? 1.5f * 1.4f : 1.5f);
  }
}

TEST(SlidingTapeAttachListener, SlowsBothSlidersForEveryBatchOfATapeHoldingBoth) {
  test::TapeWorld w;
  gb::GameObject* left = w.Box("left", {-2, 0, 5}, {1, 0.2f, 1});
  gb::GameObject* right = w.Box("right", {2, 0, 5}, {1, 0.2f, 1});
  gb::GameObject* wall = w.Box("wall", {0, 3, 5}, {1, 1, 1});
  auto* leftSlide = left->AddComponent<MoveLeftRight>();
  auto* rightSlide = right->AddComponent<MoveLeftRight>();
  auto* listener = left->AddComponent<SlidingTapeAttachListener>();
  // The listener sits on the left slider alone and reaches the right one through this body.
  listener->otherSlider = right->GetComponent<gb::Rigidbody>();
  auto* l = left->GetComponent<gb::Rigidbody>();
  auto* r = right->GetComponent<gb::Rigidbody>();
  auto* x = wall->GetComponent<gb::Rigidbody>();

  // The first list is everything the tape holds, the second what this batch added. The wall is
  // held but the partner is not, so nothing slows.
  listener->OnTapeAttached({l, x}, {x}, nullptr);
  EXPECT_FLOAT_EQ(leftSlide->duration, 2) << "the partner is not held";
  listener->OnTapeAttached({l, x, r}, {r}, nullptr);
  // A batch that brings no new body counts as well: after two batches with both held, the
  // durations are 4.
  listener->OnTapeAttached({l, x, r}, {}, nullptr);
  EXPECT_FLOAT_EQ(leftSlide->duration, 4);
  EXPECT_FLOAT_EQ(rightSlide->duration, 4);
}

}  // namespace
}  // namespace gluebound
