/*
 * Drives the level, session, rewarded and money analytics and compares what reaches the SDK, the
 * save file or the log with expected text. AnalyticsTest works on the facade alone and launches it
 * repeatedly over one saved record, while LevelEventsTest goes from game model state changes down
 * to the JSON lines on disk. Separate tests cover the log provider's wording and the record's time
 * arithmetic. Time comes from a manual clock, so expected seconds and minutes follow from the
 * Advance calls. Reading the recorded events also empties the recording, so tests read it once
 * after a launch to look at later events alone.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/monetization/AnalyticsModel.h"
#include "gluebound/monetization/AnalyticsProviderBase.h"
#include "gluebound/monetization/GaAnalyticsProvider.h"
#include "gluebound/monetization/HyperAnalytics.h"
#include "gluebound/monetization/LocalClock.h"
#include "gluebound/monetization/MonetizationRig.h"
#include "platform/core/Log.h"
#include "support/StandInGameModelSource.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

// Without a format argument to_chars writes the shortest text that reads back as the same float,
// so 12 gives "12" and not "12.000000". A round 100000 would come out as "1e+05", which an
// expectation would have to match.
std::string Number(float value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "?";
}

// Start leaves the switch and shares the final return, so there is a result on every path. A
// status outside the three listed would read as "start" too.
const char* StatusName(gb::AnalyticsStatus status) {
  switch (status) {
    case gb::AnalyticsStatus::Complete:
      return "complete";
    case gb::AnalyticsStatus::Fail:
      return "fail";
    case gb::AnalyticsStatus::Start:
      break;
  }
  return "start";
}

// One SDK event as a short line: "start Level 3", "Levels:3:Started=12", "sink coins 5 shop tape".
std::string Text(const gb::AnalyticsEvent& e) {
  switch (e.kind) {
    case gb::AnalyticsEvent::Kind::Progression:
      return std::string(StatusName(e.status)) + " " + e.id;
    case gb::AnalyticsEvent::Kind::Design:
      // An unset value leaves out the "=" part while a value of zero prints "=0", so
      // "Levels:3:Failed" and "Session:0:Started=0" tell the two apart.
      return e.id + (e.value ? "=" + Number(*e.value) : "");
    case gb::AnalyticsEvent::Kind::Resource:
      break;
  }
  // Resource events end up here. A flow other than Sink reads as "source".
  return std::string(e.flow == gb::AnalyticsFlow::Sink ? "sink " : "source ") + e.currency + " " +
         Number(e.amount) + " " + e.itemType + " " + e.itemId;
}

using Events = std::vector<std::string>;

// The boot scene's analytics over the SDK provider, the SDK recording, and the record asset
// whose save file stands for the device's storage between launches.
class AnalyticsTest : public ::testing::Test {
protected:
  // Must stay the first member: clocks and engine are references into it, and being built first it
  // is also destroyed last.
  gb::test::TestContext ctx;
  gb::ManualClock& clocks = ctx.clock;
  gb::LogCapture log;
  gb::Engine& engine = ctx.engine;
  AnalyticsModel model;
  // Null until the first Launch, which is how Launch knows whether there is an old facade to
  // remove.
  Analytics* analytics = nullptr;

  // Has to match the name Saved gives its fresh model, which has nothing but its type and this
  // name to find the save file by.
  AnalyticsTest() { model.SetName("AnalyticsModel"); }

  // A launch of the app: the facade of the last launch goes, a new one reloads the record.
  Analytics* Launch(bool debug = false) {
    // The old facade is destroyed and a frame run before the new one is made, so that two never
    // work on the record together. The expected times further down count nothing for this frame.
    if (analytics) {
      engine.Destroy(&analytics->gameObject());
      engine.Frame(1.0 / 60.0);
    }
    // Both providers sit on the facade's own object and are wired before it wakes. Which of them
    // gets the events then depends on the build flavour and the Debug switch.
    analytics = AddConfigured<Analytics>(engine, "analytics", [&](Analytics& a) {
      a.Model = &model;
      a.Debug = debug;
      a.ProviderBase = a.gameObject().AddComponent<GaAnalyticsProvider>();
      a.DebugProviderBase = a.gameObject().AddComponent<AnalyticsProviderBase>();
    });
    return analytics;
  }

  // The events the SDK received since the last call.
  Events Sent() {
    // Clearing the recording makes each check see just the events since the one before. Tests also
    // call this and drop the result to skip what a launch or an earlier step has sent.
    Events out;
    for (const gb::AnalyticsEvent& e : ctx.analytics->events) out.push_back(Text(e));
    ctx.analytics->events.clear();
    return out;
  }

  // The record as its save file holds it now.
  std::unique_ptr<AnalyticsModel> Saved() const {
    // Reads into a new object instead of looking at the model member, so a change made in memory
    // but not written fails the check. If the load fails the test is marked failed but goes on
    // with the unloaded record.
    auto saved = std::make_unique<AnalyticsModel>();
    saved->SetName("AnalyticsModel");
    EXPECT_EQ(SaveMeEx::LoadMe(*saved), SaveMeEx::LoadResult::Loaded);
    return saved;
  }
};

// One facade serves the whole table, and each row's events are taken before the next row runs, so
// a missing or extra event is reported under the row that caused it.
TEST_F(AnalyticsTest, EveryOperationSendsItsIdAndValue) {
  struct Case {
    const char* name;
    std::function<void(Analytics&)> act;
    Events sent;
  };
  // Rescue levels carry their number in the id, as in "fail Rv Level 12", whereas rewarded,
  // interstitial and bonus events send theirs as the value, as in "=9". An empty list means that
  // the call must send nothing: income of 0 and a spend of -5.
  const Case cases[] = {
      {"rescue start", [](Analytics& a) { a.LevelStartedRv(2); }, {"start Rv Level 2"}},
      {"rescue complete", [](Analytics& a) { a.LevelCompletedRv(2); }, {"complete Rv Level 2"}},
      {"rescue fail", [](Analytics& a) { a.LevelFailedRv(12); }, {"fail Rv Level 12"}},
      {"suggested",
       [](Analytics& a) { a.RewardedSuggested("Extra Coins", 4); },
       {"Rewarded:Extra Coins:Suggested=4"}},
      {"triggered",
       [](Analytics& a) { a.RewardedTriggered("Unlock:Zebra", 7); },
       {"Rewarded:Unlock:Zebra:Triggered=7"}},
      {"interstitial",
       [](Analytics& a) { a.InterstitialShowSucceeded(9); },
       {"Interstitials:ShowSucceeded=9"}},
      {"bonus",
       [](Analytics& a) { a.BonusLevelStarted("Double Tape Width", 3); },
       {"Bonus:Double Tape Width:Started=3"}},
      {"tutorial start", [](Analytics& a) { a.TutorialStepStarted(1); }, {"Tutorial:1:Started=90"}},
      {"tutorial fail", [](Analytics& a) { a.TutorialStepFailed(2); }, {"Tutorial:2:Failed"}},
      {"tutorial done", [](Analytics& a) { a.TutorialStepCompleted(1); }, {"Tutorial:1:Completed=90"}},
      {"direct design", [](Analytics& a) { a.DesignEvent("Shop Random Tape"); }, {"Shop Random Tape"}},
      {"money in", [](Analytics& a) { a.AddMoney(25, "coins", "level", "3"); }, {"source coins 25 level 3"}},
      {"no money in", [](Analytics& a) { a.AddMoney(0, "coins", "level", "3"); }, {}},
      {"money out",
       [](Analytics& a) { a.SpendMoney(5, "coins", "shop", "tape"); },
       {"sink coins 5 shop tape"}},
      {"negative spend", [](Analytics& a) { a.SpendMoney(-5, "coins", "shop", "tape"); }, {}},
  };
  Launch();
  // Takes the event that the launch itself sends, which would otherwise be counted against the
  // first row.
  EXPECT_EQ(Sent(), Events{"GameLaunched"});
  clocks.Advance(90);  // the tutorial's value: seconds since the first launch
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act(*analytics);
    EXPECT_EQ(Sent(), c.sent);
  }
}

// Levels:n:Started goes out only when no timing record is open, with the seconds since the first
// launch as its value. A failure adds the attempt's seconds and leaves the record open; a
// completion reports the total, closes the record and sets the total back to zero.
TEST_F(AnalyticsTest, ALevelsTimingRecordSpansFailedAttemptsAndRestarts) {
  Launch();
  // Puts time between the first launch and the first level, so that the Started value is 100 and
  // can't be mistaken for an unset or zero time.
  clocks.Advance(100);
  Sent();

  analytics->LevelStarted(3);
  EXPECT_EQ(Sent(), (Events{"start Level 3", "Levels:3:Started=100"}));
  // The open record must be on disk right after the start, not at the next quit, since the
  // following launch reads it back from there.
  EXPECT_TRUE(Saved()->CurrentLevelStarted);
  EXPECT_EQ(Saved()->CurrentLevelStartTime, clocks.localTicks);
  clocks.Advance(10);
  analytics->LevelFailed(3);
  EXPECT_EQ(Sent(), (Events{"fail Level 3", "Levels:3:Failed"}));
  EXPECT_DOUBLE_EQ(Saved()->CurrentLevelTotalPlaytime, 10);

  clocks.Advance(3600);  // the app is closed and opened again an hour later
  Launch();
  EXPECT_EQ(Sent(), Events{}) << "no second GameLaunched";
  analytics->LevelStarted(3);
  EXPECT_EQ(Sent(), Events{"start Level 3"}) << "the record is still open";
  clocks.Advance(5);
  analytics->LevelCompleted(3);
  EXPECT_EQ(Sent(), (Events{"complete Level 3", "Levels:3:Completed=15"}))
      << "both attempts, not the hour between";
  EXPECT_FALSE(Saved()->CurrentLevelStarted);
  EXPECT_EQ(Saved()->CurrentLevelTotalPlaytime, 0);

  // 100 + 10 + 3600 + 5 = 3715: this value runs on the clock since the first launch and includes
  // the hour the app was closed, unlike the play time above. A new Started event also shows that
  // the completion closed the record.
  analytics->LevelStarted(4);
  EXPECT_EQ(Sent(), (Events{"start Level 4", "Levels:4:Started=3715"}));
}

TEST_F(AnalyticsTest, PlayTimeOfAClockSetBackStaysNegativeAcrossARestart) {
  Launch();
  Sent();
  analytics->LevelStarted(2);
  // The failed attempt counts as -30 seconds and is not clamped, neither on saving nor on loading.
  // With the 10 seconds of the second attempt the completion reports -30 + 10 = -20; a clamp at
  // the restart would turn that into 10.
  clocks.localTicks -= 30 * gb::ManualClock::kTicksPerSecond;  // the user sets the clock back mid-attempt
  analytics->LevelFailed(2);
  EXPECT_DOUBLE_EQ(Saved()->CurrentLevelTotalPlaytime, -30);

  Launch();  // a restart must not change what the completion reports
  Sent();
  analytics->LevelStarted(2);
  clocks.Advance(10);
  analytics->LevelCompleted(2);
  // There is no Levels:2:Started among these, as the record opened before the restart is still
  // open.
  EXPECT_EQ(Sent(), (Events{"start Level 2", "complete Level 2", "Levels:2:Completed=-20"}));
}

// The timing record is not tied to a level number. Starting level 4 while level 3's record is open
// sends no Levels:4:Started and keeps the 8 seconds already played, so the completion reports 8 +
// 4 = 12 under level 4.
TEST_F(AnalyticsTest, ASkippedLevelsAttemptsCountTowardsTheNextCompletion) {
  Launch();
  Sent();
  analytics->LevelStarted(3);
  clocks.Advance(8);
  analytics->LevelFailed(3);
  Sent();
  analytics->LevelStarted(4);  // skipped with the revive offer
  EXPECT_EQ(Sent(), Events{"start Level 4"});
  clocks.Advance(4);
  analytics->LevelCompleted(4);
  EXPECT_EQ(Sent(), (Events{"complete Level 4", "Levels:4:Completed=12"}));
}

// A session is numbered by the sessions ended before it: gaining the focus sends Started with the
// minutes offline, and a quit sends Played with the seconds, raises the count and saves the time
// as the last one online.
TEST_F(AnalyticsTest, SessionsAreCountedAcrossLaunchesUpToAHundred) {
  Launch();
  Sent();
  analytics->OnApplicationFocus(true);
  EXPECT_EQ(Sent(), Events{"Session:0:Started=0"}) << "nothing ended before the first session";
  EXPECT_EQ(Saved()->SessionStartTime, clocks.localTicks);
  clocks.Advance(30);
  // Regaining the focus sends Started again under the same number, because the count waits for the
  // quit, and restarts the session's timing. The quit below therefore reports 12 seconds and not
  // 30 + 12 = 42.
  analytics->OnApplicationFocus(false);  // a full-screen ad takes the focus and gives it back
  analytics->OnApplicationFocus(true);
  EXPECT_EQ(Sent(), Events{"Session:0:Started=0"});
  clocks.Advance(12);
  analytics->OnApplicationQuit();
  EXPECT_EQ(Sent(), Events{"Session:0:Played=12"});
  EXPECT_EQ(Saved()->NumSessions, 1);
  EXPECT_EQ(Saved()->LastOnlineTime, clocks.localTicks);

  // 2700 seconds come back as 45, since offline time is reported in minutes and session length in
  // seconds.
  clocks.Advance(45 * 60);
  Launch()->OnApplicationFocus(true);
  EXPECT_EQ(Sent(), Events{"Session:1:Started=45"}) << "minutes offline";

  struct Case {
    int sessions;
    Events sent;
    int after;
  };
  // Session 99 is the last one reported and raises the count to 100. From there on neither event
  // is sent and the count stays where it is.
  const Case cases[] = {{99, {"Session:99:Started=0", "Session:99:Played=7"}, 100}, {100, {}, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sessions);
    // The prepared values must be saved before the launch, which reloads the record from its file.
    // Setting the last online time to now makes the offline minutes 0 in each row.
    model.NumSessions = c.sessions;
    model.LastOnlineTime = clocks.localTicks;
    ASSERT_TRUE(SaveMeEx::SaveMe(model));
    Launch()->OnApplicationFocus(true);
    clocks.Advance(7);
    analytics->OnApplicationQuit();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(Saved()->NumSessions, c.after);
  }
}

// The first-ever flag is part of the saved record and outlasts a launch, while the per-session one
// starts afresh with the new facade. So the second video of the first run sends nothing, and the
// first video after the relaunch sends the session event alone.
TEST_F(AnalyticsTest, TheFirstRewardedEverIsSentOnceAndTheFirstOfASessionOncePerRun) {
  Launch();
  Sent();
  analytics->RewardedVideoShown("Revive", 2);
  analytics->RewardedVideoShown("Extra Coins", 3);
  EXPECT_EQ(Sent(), (Events{"Rewarded:FirstWatched:Revive=2", "Rewarded:FirstWatchedSession:Revive=2"}));
  EXPECT_TRUE(Saved()->FirstTakenRewardedEver);

  Launch()->RewardedVideoShown("Extra Coins", 5);
  EXPECT_EQ(Sent(), Events{"Rewarded:FirstWatchedSession:Extra Coins=5"});
}

TEST_F(AnalyticsTest, InADevelopmentBuildTheDebugSwitchOnlyLogsAndNeverSendsTheFirstLaunch) {
  // Must come before the launch, because the facade picks its provider while it wakes.
  ctx.platform.SetBuildFlavour(gb::BuildFlavour::Development);
  Launch(/*debug=*/true)->LevelStarted(0);
  EXPECT_EQ(Sent(), Events{});
  // The record is left unmarked, so a debug run doesn't use up the single GameLaunched event of
  // this device.
  EXPECT_FALSE(model.GameLauched);
  EXPECT_TRUE(log.Contains("analytics provider: AnalyticsProviderBase"));
  EXPECT_TRUE(log.Contains("[Analytics Progression]: </b>Start, Progression: Level 0"));
}

TEST_F(AnalyticsTest, AReleaseBuildIgnoresTheDebugSwitch) {
  ctx.platform.SetBuildFlavour(gb::BuildFlavour::Release);
  Launch(/*debug=*/true)->LevelStarted(0);
  // GameLaunched has to come before the events of the level started right after it.
  EXPECT_EQ(Sent()[0], "GameLaunched");
  EXPECT_TRUE(log.Contains("analytics provider: GaAnalyticsProvider"));
  // The log names the switch that was ignored as well as the provider in use.
  EXPECT_TRUE(log.Contains("Analytics.Debug"));
}

// A scene set up wrongly: the debug provider as the real one.
TEST_F(AnalyticsTest, ADevelopmentBuildKeepsTheDebugProviderAsTheRealOne) {
  ctx.platform.SetBuildFlavour(gb::BuildFlavour::Development);
  // Built by hand because Launch wires a GaAnalyticsProvider as the real provider. With the log
  // provider in that place nothing reaches the SDK, although Debug is not set.
  AddConfigured<Analytics>(engine, "analytics", [&](Analytics& a) {
    a.Model = &model;
    a.ProviderBase = a.gameObject().AddComponent<AnalyticsProviderBase>();
  });
  EXPECT_EQ(Sent(), Events{});
  EXPECT_TRUE(log.Contains("analytics provider: AnalyticsProviderBase"));
}

TEST_F(AnalyticsTest, AReleaseBuildNeverSendsEventsOnlyToTheLog) {
  // Same scene as in the test before, but in a release build. The object holds no
  // GaAnalyticsProvider, so the facade has to supply one itself for GameLaunched to reach the SDK.
  ctx.platform.SetBuildFlavour(gb::BuildFlavour::Release);
  AddConfigured<Analytics>(engine, "analytics", [&](Analytics& a) {
    a.Model = &model;
    a.ProviderBase = a.gameObject().AddComponent<AnalyticsProviderBase>();
  });
  EXPECT_EQ(Sent(), Events{"GameLaunched"});
  EXPECT_TRUE(log.Contains("analytics provider: GaAnalyticsProvider"));
}

TEST(AnalyticsProviderBaseTest, TheDebugProviderWritesOneColouredLinePerEvent) {
  struct Case {
    std::function<void(AnalyticsProviderBase&)> act;
    std::string line;
  };
  // Lines are compared whole, colour tags included. An event without a value has no ", Value:"
  // part, and small numbers change to exponent form somewhere between 0.0001 and 0.00001.
  const Case cases[] = {
      {[](AnalyticsProviderBase& p) { p.ProgressionEvent(ProgressionStatus::Fail, "Rv Level 2"); },
       "<color=#3399ff><b>[Analytics Progression]: </b>Fail, Progression: Rv Level 2</color>"},
      {[](AnalyticsProviderBase& p) { p.DesignEvent("Levels:3:Failed"); },
       "<color=#3399ff><b>[Analytics Design]: </b>Levels:3:Failed</color>"},
      {[](AnalyticsProviderBase& p) { p.DesignEvent("Session:4:Played", 12.5f); },
       "<color=#3399ff><b>[Analytics Design]: </b>Session:4:Played, Value: 12.5</color>"},
      {[](AnalyticsProviderBase& p) { p.DesignEvent("Rewarded:Revive:Triggered", 6); },
       "<color=#3399ff><b>[Analytics Design]: </b>Rewarded:Revive:Triggered, Value: 6</color>"},
      // Numbers as the save files write them, never 1e+05.
      {[](AnalyticsProviderBase& p) { p.DesignEvent("Levels:1:Started", 100000.0f); },
       "<color=#3399ff><b>[Analytics Design]: </b>Levels:1:Started, Value: 100000</color>"},
      {[](AnalyticsProviderBase& p) { p.DesignEvent("Levels:1:Started", 0.0001f); },
       "<color=#3399ff><b>[Analytics Design]: </b>Levels:1:Started, Value: 0.0001</color>"},
      {[](AnalyticsProviderBase& p) { p.DesignEvent("Levels:1:Started", 1e-5f); },
       "<color=#3399ff><b>[Analytics Design]: </b>Levels:1:Started, Value: 1E-05</color>"},
      {[](AnalyticsProviderBase& p) { p.ResourceEvent(ResourceFlowType::Sink, 5, "coins", "shop", "tape"); },
       "<color=#3399ff><b>[Analytics Resource]: </b>Type Sink, Currency: coins, Amount: 5, Type: shop, Id: "
       "tape</color>"},
  };
  gb::Engine engine;
  AnalyticsProviderBase* provider = engine.CreateGameObject("debug")->AddComponent<AnalyticsProviderBase>();
  for (const Case& c : cases) {
    // A new capture for each row holds that row's lines alone, so comparing with a list of one
    // also proves that no second line was written.
    gb::LogCapture log;
    c.act(*provider);
    EXPECT_EQ(log.Texts(gb::LogLevel::Info), std::vector<std::string>{c.line});
  }
}

// The whole road of a level event: game model state, HyperAnalytics, the facade, the SDK
// provider, and the SDK's default back end, a JSON Lines file in the data directory.
class LevelEventsTest : public ::testing::Test {
protected:
  gb::test::TestContext ctx;
  gb::ManualClock& clocks = ctx.clock;
  gb::LogCapture log;
  gb::Engine& engine = ctx.engine;
  GameModel game;
  AnalyticsModel record;
  // Needs engine and game, and members are built in the order they are declared, so it has to stay
  // below both. It puts the game model into the engine before a test adds HyperAnalytics.
  test::StandInGameModelSource* modelSource = test::PutGameModel(engine, &game);

  LevelEventsTest() {
    game.SetName("GameModel");
    record.SetName("AnalyticsModel");
    // Has to precede the facade, which sends GameLaunched while it wakes; switched later, the file
    // would lack its first line.
    ctx.platform.analytics().UseFileBackend();  // no recording: the file the game writes
    AddConfigured<Analytics>(engine, "analytics", [&](Analytics& a) {
      a.Model = &record;
      a.ProviderBase = a.gameObject().AddComponent<GaAnalyticsProvider>();
    });
  }

  // Wins level 0 in 20 seconds, which moves the model on to level 1, and loses that after 6. The
  // 20 shows up twice in the file, as level 0's play time and as the time since the first launch
  // when level 1 starts; the 6 shows up nowhere, since a failure carries no value.
  void PlayTwoLevels() {
    game.LoadLevel();
    game.StartMenu();
    game.BeginGame();
    clocks.Advance(20);
    game.FinishLevel(/*victory=*/true, 1);
    game.LoadLevel();
    game.StartMenu();
    game.BeginGame();
    clocks.Advance(6);
    game.FinishLevel(/*victory=*/false, 1);
  }

  // Each line of analytics.jsonl without its time stamp, which must be there.
  std::vector<nlohmann::json> FileEvents() {
    // Comes before the file is opened, so that events still waiting to be written are in it.
    ctx.platform.analytics().Drain();
    std::vector<nlohmann::json> events;
    std::ifstream file(ctx.data.Path() / gb::AnalyticsService::kFileName);
    for (std::string line; std::getline(file, line);) {
      // With exceptions off a malformed line becomes a discarded value, which is not an object, so
      // the check below prints the line instead of the parser throwing. The object test must stay
      // first there, as indexing a discarded value by key would throw; a missing time reads as
      // null and fails.
      nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      EXPECT_TRUE(event.is_object() && event["time"].is_number_integer()) << line;
      if (event.is_object()) event.erase("time");
      events.push_back(event);
    }
    return events;
  }
};

TEST_F(LevelEventsTest, StateChangesBecomeLevelEventsInTheAnalyticsFile) {
  engine.CreateGameObject("core")->AddComponent<HyperAnalytics>();
  PlayTwoLevels();
  const char* expected[] = {
      R"({"event":"design","id":"GameLaunched"})",
      R"({"event":"progression","status":"start","progression":"Level 0"})",
      R"({"event":"design","id":"Levels:0:Started","value":0})",
      R"({"event":"progression","status":"complete","progression":"Level 0"})",
      R"({"event":"design","id":"Levels:0:Completed","value":20})",
      R"({"event":"progression","status":"start","progression":"Level 1"})",
      R"({"event":"design","id":"Levels:1:Started","value":20})",
      R"({"event":"progression","status":"fail","progression":"Level 1"})",
      R"({"event":"design","id":"Levels:1:Failed"})",
  };
  std::vector<nlohmann::json> events = FileEvents();
  // Stops the test on a wrong count, because the loop below runs over the events and would
  // otherwise read past the end of the expected list. The comparison is on parsed JSON, so key
  // order doesn't matter and 20 equals 20.0.
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i)
    EXPECT_EQ(events[i], nlohmann::json::parse(expected[i])) << i;
  EXPECT_EQ(log.Count(gb::LogLevel::Warning) + log.Count(gb::LogLevel::Error), 0);
}

TEST_F(LevelEventsTest, HyperAnalyticsWithDebugReportsNoLevelsInADevelopmentBuild) {
  ctx.platform.SetBuildFlavour(gb::BuildFlavour::Development);
  // This is the switch of HyperAnalytics, not the facade's. The facade still sends to the SDK,
  // which is why one event remains.
  AddConfigured<HyperAnalytics>(engine, "core", [](HyperAnalytics& h) { h.Debug = true; });
  PlayTwoLevels();
  EXPECT_EQ(FileEvents().size(), 1u) << "GameLaunched only";
}

TEST_F(LevelEventsTest, AReleaseBuildReportsLevelsWhateverTheDebugSwitchSays) {
  ctx.platform.SetBuildFlavour(gb::BuildFlavour::Release);
  AddConfigured<HyperAnalytics>(engine, "core", [](HyperAnalytics& h) { h.Debug = true; });
  PlayTwoLevels();
  // The same nine events that the first test of this fixture lists.
  EXPECT_EQ(FileEvents().size(), 9u);
}

// Saved times come from a file: one that is no date counts as unknown, and no difference of two
// 64-bit tick counts overflows.
TEST(AnalyticsModelTimes, SavedTimesThatAreNoDateCountAsUnknownAndDifferencesSaturate) {
  constexpr std::int64_t kNow = 638'000'000'000'000'000;
  gb::test::TestContext ctx;
  ctx.clock.localTicks = kNow;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // -1 lies just below zero and kMaxTicks + 1 just past the upper limit. The 64-bit extremes also
  // cover overflow: kNow minus kMin is larger than kMax, so a plain subtraction couldn't hold it.
  for (std::int64_t ticks : {kMin, kMin + 1, std::int64_t{-1}, LocalClock::kMaxTicks + 1, kMax}) {
    SCOPED_TRACE(ticks);
    AnalyticsModel model;
    std::string problem;
    const std::string t = std::to_string(ticks);
    // Goes through the loader instead of setting the fields, as a damaged save file would. Loading
    // has to succeed all the same; a bad time counts as unknown and reads as 0, and doesn't reject
    // the record.
    ASSERT_TRUE(SaveMeEx::LoadText(model, R"({"LastOnlineTime":)" + t + R"(,"GameLauchedTime":)" + t +
                                              R"(,"SessionStartTime":)" + t + "}",
                                   "AnalyticsModel.save", problem));
    EXPECT_EQ(model.OfflineTimeMinutes(), 0);
    EXPECT_EQ(model.TotalGameplayTimeSinceFirstLaunch(), 0);
    EXPECT_EQ(model.SessionLength(), 0);
  }
  AnalyticsModel model;
  model.LastOnlineTime = kNow - 5 * 60 * LocalClock::kTicksPerSecond;
  EXPECT_DOUBLE_EQ(model.OfflineTimeMinutes(), 5);
  // The true distance from kMin to kMax is about twice kMax, so it is capped at kMax, and the
  // reverse at kMin. The first argument is the earlier time: swapping the two turns the sign.
  EXPECT_DOUBLE_EQ(LocalClock::SecondsBetween(kMin, kMax), static_cast<double>(kMax) / LocalClock::kTicksPerSecond);
  EXPECT_DOUBLE_EQ(LocalClock::SecondsBetween(kMax, kMin), static_cast<double>(kMin) / LocalClock::kTicksPerSecond);
}

}  // namespace
}  // namespace gluebound
