/*
 * Drives a player along a straight path in a small engine world and checks its states, its wait
 * after a battle, path triggers, footsteps and death. The world's constructor builds stages, path,
 * animator and hand and runs one frame, so each test starts with a player that is already walking.
 * Tests then send requests such as BeginStage or Hit directly, step frames of a sixtieth of a
 * second and read state, position, sound and log. The speeds and delays set in the constructor are
 * the numbers the expected values are worked out from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gluebound/effects/ShakerShaker.h"
#include "gluebound/monetization/MonetizationRig.h"
#include "gluebound/player/Player.h"
#include "gluebound/stages/Stage.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "support/TestContext.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

constexpr float kPlayerFrame = 1.0f / 60;

/// A player on a straight path of 30 units along +x, walking 6 units a second (0.1 a frame), with
/// the shipped animator graph on it and a gun holder in its hand.
struct PlayerWorld {
  gb::test::TestContext ctx;
  // Capturing begins before the constructor body runs, so messages from building the player are
  // held as well as those from later hits.
  gb::LogCapture log;
  // Refers into ctx above, which therefore has to be declared first.
  gb::Engine& engine = ctx.engine;
  gb::Spline* path = nullptr;
  Player* player = nullptr;
  gb::Animator* animator = nullptr;
  gb::GameObject* gun = nullptr;
  Stage* stageA = nullptr;
  Stage* stageB = nullptr;
  int deaths = 0;

  explicit PlayerWorld(bool withShaker = false, bool withFootsteps = false) {
    engine.scenes().SetAssetRoot(gb::test::SourcePath("assets"));
    stageA = engine.CreateGameObject("StageA")->AddComponent<Stage>();
    stageB = engine.CreateGameObject("StageB")->AddComponent<Stage>();
    if (withShaker) engine.CreateGameObject("Shaker")->AddComponent<ShakerShaker>();
    path = AddConfigured<gb::Spline>(engine, "Path", [](gb::Spline& s) {
      s.points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
    });
    player = AddConfigured<Player>(engine, "Player", [&](Player& p) {
      p.MoveSpeed = 6;
      // The delay test's expected times come from this pair: 0.5 s after the last throw, 1.5 s at
      // the latest.
      p.DelayAfterBattle = 0.5f;
      p.MaxDelayAfterBattle = 1.5f;
      p.MoveDamping = 1000;  // stands on its target every frame
      p.LookSpeed = 1000;
      p.gameObject().AddComponent<gb::SplineFollower>();
      animator = AddConfigured<gb::Animator>(engine, "Body", [](gb::Animator& a) { a.controller = "anim/Player.controller"; });
      animator->transform().SetParent(&p.transform(), false);
      gun = engine.CreateGameObject("Hand");
      gun->transform().SetParent(&p.transform(), false);
      // Set after parenting, so it is relative to the player. It differs from the death pose
      // below, which lets the death test see that the holder has moved.
      gun->transform().SetLocalPosition({0.3f, 1.2f, 0.2f});
      p.gunObject = gun;
      p.deathGunPos = {0.1f, 0.4f, 0.5f};
      p.deathGunRot = {0, 0, 90};
      if (withFootsteps) {
        auto* steps = p.gameObject().AddComponent<gb::AudioSource>();
        steps->clip = engine.assets().Load<gb::AudioClip>("sounds/Click.json");
        steps->loop = true;
        p.footstepsAudioSource = steps;
      }
    });
    // The callback keeps this pointer, so a PlayerWorld has to stay where it was built.
    player->OnDeadEvent.Subscribe([this] { ++deaths; });
    // The player has taken its first frame when a test gets the world, so the state and the
    // footsteps loop can be checked at once.
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kPlayerFrame);
  }
  double Now() const { return engine.time().timeSinceLevelLoad(); }
};

// The numeric value appears in the trace of a failing row: 0 is BeginStage and 3 is Hit.
enum class Request { BeginStage, BeginMove, Complete, Hit };

void Apply(PlayerWorld& w, Request r) {
  switch (r) {
    case Request::BeginStage: w.player->BeginStage(w.stageB); break;
    case Request::BeginMove: w.player->BeginMove(); break;
    case Request::Complete: w.player->Complete(); break;
    case Request::Hit: w.player->Hit(); break;
  }
}

TEST(Player, StatesMoveAsTheTableSaysAndDeathIsFinal) {
  using S = Player::State;
  using R = Request;
  struct Case {
    std::vector<Request> before;
    Request request;
    S to;
  };
  // An empty first list means the request meets a walking player. The last three rows hit the
  // player first, and whatever follows has to leave it Dead.
  const Case cases[] = {
      {{}, R::BeginStage, S::Stage},       {{}, R::BeginMove, S::PendingMove},
      {{}, R::Complete, S::Complete},      {{}, R::Hit, S::Dead},
      {{R::BeginStage}, R::BeginMove, S::PendingMove},
      {{R::BeginStage}, R::Complete, S::Complete},
      {{R::BeginStage}, R::Hit, S::Dead},  {{R::Complete}, R::Hit, S::Dead},
      {{R::Hit}, R::BeginStage, S::Dead},  {{R::Hit}, R::BeginMove, S::Dead},
      {{R::Hit}, R::Complete, S::Dead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "after " << c.before.size() << " requests, request "
                                    << static_cast<int>(c.request));
    // A fresh world for each row, since death cannot be undone and would spoil the rows after it.
    PlayerWorld w;
    EXPECT_EQ(w.player->state(), S::Move) << "walks from creation";
    for (Request r : c.before) Apply(w, r);
    Apply(w, c.request);
    EXPECT_EQ(w.player->state(), c.to);
  }
  PlayerWorld w;
  w.player->Hit();
  w.player->BeginStage(w.stageA);
  // The table looks at the state alone; this also makes sure that a refused BeginStage leaves no
  // stage behind.
  EXPECT_EQ(w.player->currentStage(), nullptr) << "the dead take no stage";
}

TEST(Player, AfterAStageItWalksOnDelayAfterBattleAfterTheLastThrowButNeverLaterThanTheMaximum) {
  struct Case {
    const char* name;
    bool throwAsTheStageEnds;
    std::vector<double> throwsAfter;  // seconds after the stage ended
    double walksAt;                   // seconds after the stage ended
  };
  // In the third row the throw at 0.3 s moves the start to 0.3 + 0.5 = 0.8 s. In the last row the
  // throw at 1.4 s would move it to 1.9 s, but the maximum holds it at 1.5 s.
  const Case cases[] = {
      {"no throw for long: at once", false, {}, 0},
      {"a throw as the stage ends", true, {}, 0.5},
      {"a throw while waiting postpones", true, {0.3}, 0.8},
      {"throws keep postponing up to the maximum", true, {0.2, 0.5, 0.8, 1.1, 1.4}, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerWorld w;
    w.player->BeginStage(w.stageA);
    w.Frames(30);
    // The throw comes before BeginMove at the same clock time, so the wait counts from the moment
    // the stage ends.
    if (c.throwAsTheStageEnds) w.player->OnTapeThrow();
    w.player->BeginMove();
    const double ended = w.Now();
    std::vector<double> throws = c.throwsAfter;
    std::optional<double> walked;
    // 200 frames are about 3.3 s, more than twice the longest wait, so a player that stays put
    // fails the test instead of hanging it.
    for (int i = 0; i < 200 && !walked; ++i) {
      // A due throw is delivered before the frame is stepped, one a frame at most. The small
      // margin keeps rounding in the clock from putting it off by a frame.
      if (!throws.empty() && ended + throws.front() <= w.Now() + 1e-9) {
        w.player->OnTapeThrow();
        throws.erase(throws.begin());
      }
      w.Frames(1);
      if (w.player->state() == Player::State::Move) walked = w.Now() - ended;
    }
    ASSERT_TRUE(walked.has_value());
    // The state can change only when a frame is stepped and a throw can land up to a frame late,
    // hence a tolerance of one and a half frames, 0.025 s.
    EXPECT_NEAR(*walked, c.walksAt, 1.5 * kPlayerFrame);
  }
}

TEST(Player, WalksThePathFiringEachTriggerOnceInTheFrameThatCrossesItStopsForTheStageAndEndsAtTheEnd) {
  PlayerWorld w;
  EXPECT_NEAR(glm::distance(w.player->transform().forward(), glm::vec3(1, 0, 0)), 0, 1e-4f)
      << "faces along the path from the start";
  std::vector<float> firedAtDistance;
  auto trigger = std::make_shared<gb::SplineTrigger>();
  trigger->name = "Stage A";
  // Half of the 30 units, so the trigger lies at distance 15.
  trigger->percent = 0.5;
  trigger->onCross = [&] {
    firedAtDistance.push_back(w.player->traveledDist());
    // Called from within the walking frame, so the change to Stage has to stop the player in the
    // same frame.
    w.player->BeginStage(w.stageA);
  };
  w.path->SetTriggerGroups({gb::SplineTriggerGroup{"Stage triggers", true, {trigger}}});

  // 15 units at 0.1 a frame take about 150 frames; 200 is the limit if the trigger fails to fire.
  for (int i = 0; i < 200 && w.player->state() == Player::State::Move; ++i) w.Frames(1);
  ASSERT_EQ(firedAtDistance.size(), 1u);
  EXPECT_GE(firedAtDistance[0], 15.0f - 1e-3f);
  // The distance is read at the end of the step. One step of 0.1 earlier it was still below 15, so
  // the trigger fired neither early nor a frame late.
  EXPECT_LT(firedAtDistance[0] - 0.1f, 15.0f) << "the frame whose walked interval holds the trigger";
  const glm::vec3 stoppedAt = w.player->transform().position();
  EXPECT_NEAR(stoppedAt.x, 15, 0.11f);
  w.Frames(60);
  EXPECT_EQ(w.player->transform().position(), stoppedAt) << "stands while the stage is fought";
  EXPECT_EQ(w.animator->GetFloat("WalkSpeed"), 0);

  w.player->BeginMove();
  // The 15 units left need 2.5 s. The 6 s given here would carry the player past the end if it did
  // not stop there.
  w.Frames(6 * 60);
  EXPECT_EQ(firedAtDistance.size(), 1u) << "fires once";
  EXPECT_NEAR(glm::distance(w.player->transform().position(), glm::vec3(30, 0, 0)), 0, 1e-3f)
      << "stands at the end of the path";
  EXPECT_NEAR(glm::distance(w.player->targetLookRotation(), glm::vec3(1, 0, 0)), 0, 1e-4f)
      << "the last facing is kept";
  EXPECT_NEAR(glm::distance(w.player->transform().forward(), glm::vec3(1, 0, 0)), 0, 1e-3f);
}

TEST(Player, FootstepsLoopFromTheStartLoudWhileWalkingAndSilentOtherwise) {
  PlayerWorld w(false, true);
  ASSERT_EQ(w.ctx.audio.played().size(), 1u);
  // The voice is kept so that later gains are read from this very loop and not from a restarted
  // one.
  const gb::VoiceId voice = w.ctx.audio.played()[0].voice;
  EXPECT_TRUE(w.ctx.audio.played()[0].params.loop);
  EXPECT_FLOAT_EQ(w.ctx.audio.played()[0].params.gain, 0) << "starts silent";
  // The gain fades rather than jumps, so it gets a second to come close to 1, and later another to
  // come close to 0.
  w.Frames(60);
  ASSERT_NE(w.ctx.audio.paramsOf(voice), nullptr);
  EXPECT_GT(w.ctx.audio.paramsOf(voice)->gain, 0.99f);
  w.player->BeginStage(w.stageA);
  w.Frames(60);
  EXPECT_LT(w.ctx.audio.paramsOf(voice)->gain, 0.01f);
  EXPECT_EQ(w.ctx.audio.played().size(), 1u) << "one loop throughout";
}

TEST(Player, ASecondHitChangesNothingAndTheDeathPlaysOnce) {
  for (bool withShaker : {true, false}) {
    SCOPED_TRACE(withShaker ? "with a shaker" : "without a shaker");
    PlayerWorld w(withShaker);
    w.player->Hit();
    // No frame lies between the two hits, so the second is turned away by the state alone and the
    // death event is counted once.
    w.player->Hit();
    EXPECT_EQ(w.deaths, 1);
    EXPECT_TRUE(w.player->IsDead());
    EXPECT_TRUE(w.animator->GetBool("Dead"));
    if (ShakerShaker* shaker = w.engine.FindObjectOfType<ShakerShaker>()) {
      EXPECT_GT(shaker->trauma(), 0);
    } else {
      // Without a shaker the death still has to run to its end, leaving only a line in the log.
      EXPECT_TRUE(w.log.Contains("no ShakerShaker"));
    }

    // Half a second, a little more than the 0.4 s the holder takes to reach its pose.
    w.Frames(30);
    EXPECT_NEAR(glm::distance(w.gun->transform().localPosition(), glm::vec3(0.1f, 0.4f, 0.5f)), 0, 1e-4f)
        << "the gun holder is in the death pose after 0.4 s";
    EXPECT_NEAR(w.gun->transform().localEulerAngles().z, 90, 0.01f);
  }
}

}  // namespace
}  // namespace gluebound
