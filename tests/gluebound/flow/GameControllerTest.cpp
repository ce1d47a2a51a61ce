#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/flow/GlobalsModel.h"
#include "gluebound/framework/levels/HyperLoader.h"
#include "gluebound/framework/remote/DVR.h"
#include "gluebound/monetization/AdProviderBase.h"
#include "gluebound/monetization/HyperRewarded.h"
#include "gluebound/monetization/MonetizationRig.h"
#include "gluebound/monetization/Rewarded.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/publisher/PublisherAds.h"
#include "platform/publisher/RemoteConfig.h"
#include "support/FakeLevelBuild.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// An ad network whose interstitials are available as told and close after a number of frames, as
// a real network's close notification arrives later; never, when `closeAfterFrames` is negative.
// It notes the game model's Level at each request, which is where the ad was placed.
class ScriptedInterstitials : public AdProviderBase {
public:
  bool available = true;
  int closeAfterFrames = 2;
  const GameModel* model = nullptr;
  std::vector<int> requestedAtLevel;

  void ShowInterstitial() override {
    requestedAtLevel.push_back(model->Level);
    _open = true;
    _framesLeft = closeAfterFrames;
  }
  bool IsInterstitialAvailable() override { return available; }
  void Update() override {
    if (_open && closeAfterFrames >= 0 && --_framesLeft <= 0) Close();
  }
  bool open() const { return _open; }
  void Close() {
    _open = false;
    OnInterstitialShown();
  }

private:
  bool _open = false;
  int _framesLeft = 0;
};

// The boot scene over a fake build of ten level scenes (seven of them cycling): the loader, the ad
// network, gateway and front, and the game controller with its two assets, as the executable
// builds it, with `remote` as the remote configuration and, unless 0, a save file holding
// `savedLevel`. Nothing runs before the first frame. Every state change is noted with its frame.
struct FlowWorld {
  gb::test::TestContext ctx;
  gb::ManualClock& clocks = ctx.clock;
  gb::LogCapture log;
  gb::Engine& engine = ctx.engine;
  test::FakeLevelBuild build{engine};
  GameModel model;
  GlobalsModel globals;
  HyperLoader* loader = nullptr;
  ScriptedInterstitials* network = nullptr;
  Rewarded* gateway = nullptr;
  GameController* controller = nullptr;
  std::vector<std::pair<int, GameState>> states;

  explicit FlowWorld(const std::string& remote = "{}", int savedLevel = 0) {
    model.SetName("GameModel");
    engine.NotifyApplicationFocus(true);
    EXPECT_TRUE(ctx.platform.remoteConfig().LoadJson(remote));
    if (savedLevel) {
      std::ofstream(ctx.data.Path() / "GameModel.save") << "{\"Level\":" << savedLevel << "}";
    }

    gb::Scene& boot = build.LoadBoot();
    loader = engine.CreateGameObject("Loader", &boot)->AddComponent<HyperLoader>();
    loader->Levels = build.LevelList(7);
    network = engine.CreateGameObject("Network", &boot)->AddComponent<ScriptedInterstitials>();
    network->model = &model;
    gateway = AddConfigured<Rewarded>(engine, "Gateway", [&](Rewarded& r) { r.Provider = network; });
    engine.CreateGameObject("Front", &boot)->AddComponent<HyperRewarded>();
    controller = AddConfigured<GameController>(engine, "GameController", [&](GameController& c) {
      c.gameModel = &model;
      c.globals = &globals;
    });
    model.StateChangedEvent.Subscribe([this] { states.emplace_back(frame(), model.State); });
    PassInterstitialPeriod();
  }

  void PassInterstitialPeriod() { clocks.Advance(gateway->InterstitialPeriodSec + 1); }

  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(seconds);
  }
  int frame() const { return engine.time().frameCount; }

  // Runs frames until the model is in `state`, at most 30; false if it never got there.
  bool RunUntil(GameState state) {
    for (int i = 0; i < 30 && model.State != state; ++i) Frames(1);
    return model.State == state;
  }

  std::string LoadedEntry() const { return loader->CurrentLevel ? loader->CurrentLevel->scene : "none"; }
  // Level scenes built so far (the boot scene aside).
  int Loads() const { return static_cast<int>(build.built.size()) - 1; }
};

TEST(GameController, StartUpLoadsTheSavedLevelAfterTheRemapAndReachesTheStartMenuFourFrameEndsLater) {
  // The remap reverses the list: entry i loads build index 11 - i, so a stored Level 4 (entry
  // "Level05") loads the scene of build index 7, "Level06".
  FlowWorld w(R"({"S_LEVEL_LOADER": "{\"levels\":[9,8,7,6,5,4,3,2,1,0]}"})", 4);
  std::vector<std::pair<int, std::string>> activeAtFrameEnd;
  w.engine.AddPhaseHandler(gb::FramePhase::FrameEnd, [&] {
    activeAtFrameEnd.emplace_back(w.frame(), w.engine.scenes().GetActiveScene()->name());
  });
  EXPECT_EQ(w.model.Level, 4);
  EXPECT_TRUE(w.states.empty()) << "nothing loads before the first frame";
  const gb::PublisherAds& ads = w.ctx.platform.ads();
  EXPECT_EQ(ads.bannerPosition(), gb::BannerPosition::Bottom);
  EXPECT_EQ(ads.bannerSize(), gb::BannerSize::Banner);
  EXPECT_EQ(ads.bannerBackground().a, 0.0f);

  w.Frames(12);
  int activeFrame = -1;
  for (const auto& [at, scene] : activeAtFrameEnd)
    if (scene == "Level06" && activeFrame < 0) activeFrame = at;
  ASSERT_GT(activeFrame, 0);
  EXPECT_EQ(w.states, (std::vector<std::pair<int, GameState>>{{1, GameState::Loading},
                                                              {activeFrame + 3, GameState::StartMenu}}));
  EXPECT_EQ(w.LoadedEntry(), "Level05");
  EXPECT_EQ(w.build.LoadedScenes(), (std::vector<std::string>{"Boot", "Level06"}));
  EXPECT_TRUE(ads.IsBannerVisible());
}

TEST(GameController, StartMenuShowsTheBannerOnlyWithAdsEnabledAndTheRemoteSwitchOn) {
  struct Case {
    const char* remote;
    bool adsEnabled;
    bool shown;
  };
  for (const Case& c :
       {Case{"{}", true, true}, Case{R"({"B_AD_BANNER": false})", true, false}, Case{"{}", false, false}}) {
    SCOPED_TRACE(std::string(c.remote) + (c.adsEnabled ? " ads on" : " ads off"));
    FlowWorld w(c.remote);
    ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
    w.ctx.platform.ads().HideBanner();
    w.gateway->SetAdsEnabled(c.adsEnabled);
    w.controller->StartMenu();
    EXPECT_EQ(w.ctx.platform.ads().IsBannerVisible(), c.shown);
  }
}

TEST(GameController, InterstitialsArePlacedByTheRemoteSwitchNeverBelowLevelTwoAndOnlyWhenAvailable) {
  enum class EndScreen { Claim, Decline, Retry };
  struct Case {
    const char* name;
    bool intAfter;  // "B_INT_AFTER"
    int level;      // the level played
    bool victory;
    EndScreen then;
    std::vector<int> atFinish;  // Level at each interstitial of the finish
    std::vector<int> onLoad;    // ... and of the load that follows the end screen
    bool periodPassed = false;  // the pacing period passes on the end screen
    bool available = true;      // the network has an interstitial
    bool adsEnabled = true;
  };
  using L = std::vector<int>;
  const Case cases[] = {
      {"after: won level 3, claim shows one on the way to level 4", true, 3, true, EndScreen::Claim, L{},
       L{4}},
      {"after: the decline passes the switch and shows one too", true, 3, true, EndScreen::Decline, L{},
       L{4}},
      {"after: lost level 2, retry shows one", true, 2, false, EndScreen::Retry, L{}, L{2}},
      {"after: won level 1, the load of level 2 may show one", true, 1, true, EndScreen::Claim, L{}, L{2}},
      {"after: lost level 1, retry loads level 1 without", true, 1, false, EndScreen::Retry, L{}, L{}},
      {"after: won level 0, none", true, 0, true, EndScreen::Claim, L{}, L{}},
      {"before: won level 3 shows one before the end screen, decline none", false, 3, true,
       EndScreen::Decline, L{3}, L{}},
      {"before: lost level 2 shows one at the finish, retry is paced", false, 2, false, EndScreen::Retry,
       L{2}, L{}},
      {"before: claim after the finish's ad is held back by the pacing", false, 3, true, EndScreen::Claim,
       L{3}, L{}},
      {"before: claim once the period passed shows a second", false, 3, true, EndScreen::Claim, L{3}, L{4},
       true},
      {"before: won level 1 shows none at the finish (the level before it grows)", false, 1, true,
       EndScreen::Decline, L{}, L{}},
      {"before: won level 1, claim on the way to level 2 shows one", false, 1, true, EndScreen::Claim, L{},
       L{2}},
      {"before: lost level 0, none", false, 0, false, EndScreen::Retry, L{}, L{}},
      {"none when the network has none", false, 5, true, EndScreen::Claim, L{}, L{}, true, false},
      {"ads switched off: the gateway skips it and the flow goes on", false, 5, true, EndScreen::Claim, L{},
       L{}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowWorld w(c.intAfter ? "{}" : R"({"B_INT_AFTER": false})", c.level);
    ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
    w.network->available = c.available;
    w.gateway->SetAdsEnabled(c.adsEnabled);
    w.controller->BeginGame();
    w.controller->FinishLevel(c.victory, 1);
    const GameState end = c.victory ? GameState::LevelCompleted : GameState::LevelFailed;
    // An interstitial holds the finish until it closes; without one the finish is immediate.
    EXPECT_EQ(w.model.State, c.atFinish.empty() ? end : GameState::Game);
    ASSERT_TRUE(w.RunUntil(end));
    EXPECT_EQ(w.network->requestedAtLevel, c.atFinish);
    EXPECT_EQ(w.model.Level, c.level + (c.victory ? 1 : 0));

    w.network->requestedAtLevel.clear();
    if (c.periodPassed) w.PassInterstitialPeriod();
    switch (c.then) {
      case EndScreen::Claim:
        w.controller->NextLevel(true);
        break;
      case EndScreen::Decline:
        w.controller->NextLevel(DVR::INT_AFTER());
        break;
      case EndScreen::Retry:
        w.controller->RestartLevel(true);
        break;
    }
    EXPECT_EQ(w.model.State == GameState::Loading, c.onLoad.empty());
    ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
    EXPECT_EQ(w.network->requestedAtLevel, c.onLoad);
    EXPECT_EQ(w.LoadedEntry(), w.loader->findSceneByLevelIx(w.model.Level)->scene);
  }
}

// A lost close notification must not hold the game for ever: after 60 s of focused time the flow
// goes on. Time without focus (the ad's own screen is up, the app is in the background) is not
// counted, and a close that arrives after the time-out changes nothing.
TEST(GameController, InterstitialThatNeverReportsItsEndTimesOutAfterSixtySecondsOfFocusedTime) {
  FlowWorld w(R"({"B_INT_AFTER": false})", 3);
  ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
  w.network->closeAfterFrames = -1;
  w.controller->BeginGame();
  w.controller->FinishLevel(true, 1);
  ASSERT_EQ(w.network->requestedAtLevel, std::vector<int>{3});

  w.engine.NotifyApplicationFocus(false);
  w.Frames(400, 0.5);
  EXPECT_EQ(w.model.State, GameState::Game);
  w.engine.NotifyApplicationFocus(true);
  w.Frames(119, 0.5);
  EXPECT_EQ(w.model.State, GameState::Game);
  EXPECT_FALSE(w.log.Contains("did not report its end"));
  w.Frames(1, 0.5);
  EXPECT_EQ(w.model.State, GameState::LevelCompleted);
  EXPECT_EQ(w.model.Level, 4);
  EXPECT_EQ(w.log.Count(gb::LogLevel::Warning), 1);
  EXPECT_TRUE(w.log.Contains("did not report its end within 60 s"));

  w.network->Close();
  w.Frames(2);
  // Nor does a second report of the same end: it finishes nothing, so it shows nothing either.
  w.PassInterstitialPeriod();
  w.controller->FinishLevel(true, 1);
  w.Frames(2);
  EXPECT_EQ(w.model.State, GameState::LevelCompleted);
  EXPECT_EQ(w.model.Level, 4);
  EXPECT_EQ(w.states.back().second, GameState::LevelCompleted);
  EXPECT_EQ(w.network->requestedAtLevel, std::vector<int>{3});
}

// Double taps on an end screen, or a second button pressed while the first one's interstitial
// shows, must not load twice or skip two levels.
TEST(GameController, RepeatedRequestsAreIgnoredWhileALoadOrFinishIsPending) {
  FlowWorld w("{}", 3);
  ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
  w.network->closeAfterFrames = 5;
  w.controller->BeginGame();
  w.controller->FinishLevel(true, 1);
  ASSERT_EQ(w.model.State, GameState::LevelCompleted);
  const int loadsBefore = w.Loads();
  const std::size_t statesBefore = w.states.size();

  w.controller->NextLevel(true);
  ASSERT_TRUE(w.network->open());
  for (int i = 0; i < 3; ++i) {
    w.controller->NextLevel(true);
    w.controller->RestartLevel(false);
    w.controller->Revive();
    w.controller->FinishLevel(true, 1);
    w.Frames(1);
  }
  EXPECT_TRUE(w.network->open());
  EXPECT_EQ(w.model.State, GameState::LevelCompleted);
  ASSERT_TRUE(w.RunUntil(GameState::Loading));
  w.controller->NextLevel(false);
  w.controller->Revive();
  w.controller->LoadGame();
  w.controller->LoadGame(2);
  ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
  w.Frames(10);

  EXPECT_EQ(w.network->requestedAtLevel, std::vector<int>{4});
  EXPECT_EQ(w.model.Level, 4);
  EXPECT_EQ(w.Loads() - loadsBefore, 1);
  EXPECT_EQ(w.LoadedEntry(), "Level05");
  ASSERT_EQ(w.states.size(), statesBefore + 2);
  EXPECT_EQ(w.states[statesBefore].second, GameState::Loading);
  EXPECT_EQ(w.states[statesBefore + 1].second, GameState::StartMenu);
  EXPECT_TRUE(w.log.Contains("NextLevel ignored"));
  EXPECT_TRUE(w.log.Contains("Revive ignored"));

  // Once the start menu is reached the next request is taken again; two loads asked in one frame
  // start one.
  w.controller->LoadGame();
  w.controller->LoadGame();
  ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
  EXPECT_EQ(w.Loads() - loadsBefore, 2);
}

TEST(GameController, LoadEntersLoadingOnlyForALoadTheLoaderTakes) {
  struct Case {
    const char* name;
    int buildIndex;      // LoadGame(ix); -1: LoadGame() while the loader is busy with its own load
    const char* loaded;  // entry loaded afterwards
    const char* logged;  // error text, or ""
  };
  for (const Case& c :
       {Case{"a level entry's build index", 4, "Level03", ""},
        Case{"a build index no entry loads", 40, "Level01", "no level entry loads build index 40"},
        Case{"the boot scene", 0, "Level01", "no level entry loads build index 0"},
        Case{"loader busy", -1, "Level08", "the loader is busy"}}) {
    SCOPED_TRACE(c.name);
    FlowWorld w;
    ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
    w.states.clear();
    w.log.Clear();
    if (c.buildIndex >= 0) {
      w.controller->LoadGame(c.buildIndex);
    } else {
      ASSERT_TRUE(w.loader->LoadLevel(7));
      w.controller->LoadGame();
    }
    const bool taken = !*c.logged;
    EXPECT_EQ(w.model.State, taken ? GameState::Loading : GameState::StartMenu);
    w.Frames(10);
    EXPECT_EQ(w.model.State, GameState::StartMenu);
    EXPECT_EQ(w.LoadedEntry(), c.loaded);
    EXPECT_EQ(w.model.Level, 0);
    EXPECT_EQ(w.log.Count(gb::LogLevel::Error), taken ? 0 : 1);
    if (!taken) {
      EXPECT_TRUE(w.log.Contains(c.logged));
    }
    // Not stuck: the next load goes through.
    w.controller->NextLevel(false);
    EXPECT_TRUE(w.RunUntil(GameState::StartMenu));
    EXPECT_EQ(w.LoadedEntry(), "Level01");
  }
}

// The skip-level reward of the lose screen: the failed level is skipped, not replayed, and no
// interstitial comes on the way whatever the switch says.
TEST(GameController, ReviveSkipsTheFailedLevelAndLoadsTheNextWithoutInterstitial) {
  for (const char* remote : {"{}", R"({"B_INT_AFTER": false})"}) {
    SCOPED_TRACE(remote);
    FlowWorld w(remote, 5);
    ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
    w.controller->BeginGame();
    w.controller->FinishLevel(false, 1);
    ASSERT_TRUE(w.RunUntil(GameState::LevelFailed));
    w.network->requestedAtLevel.clear();
    w.PassInterstitialPeriod();

    w.controller->Revive();
    EXPECT_EQ(w.model.Level, 6);
    EXPECT_EQ(w.model.State, GameState::Loading);
    ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
    EXPECT_EQ(w.LoadedEntry(), "Level07");
    EXPECT_TRUE(w.network->requestedAtLevel.empty());
    std::ifstream saved(w.ctx.data.Path() / "GameModel.save");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Level\":6"), std::string::npos) << text;
  }
}

// The multiplied victory reward: the finish pays LevelMoney x mul, the reward the rest of WinMul
// times that.
TEST(GameController, EndLevelRewardPaysTheRestOfWinMulTimesTheLevelCoins) {
  struct Case {
    int levelMoney, mul, winMul;
    std::vector<int> paid;  // MoneyChangedEvent of the finish, then of the reward
  };
  for (const Case& c : {Case{20, 1, 3, {20, 40}}, Case{20, 2, 3, {40, 80}}, Case{20, 1, 1, {20, 0}},
                        Case{7, 1, 5, {7, 28}}, Case{kMax, kMax, kMax, {kMax, kMax}}}) {
    SCOPED_TRACE(std::to_string(c.levelMoney) + " x " + std::to_string(c.mul) + ", WinMul " +
                 std::to_string(c.winMul));
    FlowWorld w;
    w.globals.WinMul = c.winMul;
    ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
    w.controller->BeginGame();
    w.model.AddLevelMoney(c.levelMoney);
    std::vector<int> paid;
    w.model.MoneyChangedEvent.Subscribe([&](int amount) { paid.push_back(amount); });
    w.controller->FinishLevel(true, c.mul);
    ASSERT_EQ(w.model.State, GameState::LevelCompleted);
    w.controller->EndLevelReward();
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(w.model.Money, static_cast<int>(std::min<long long>(kMax, 0LL + c.paid[0] + c.paid[1])));
    EXPECT_EQ(w.model.LevelMoney, c.levelMoney);
  }
}

}  // namespace
}  // namespace gluebound
