// The shipped boot scene and placeholder levels, run headless end to end: start-up from the save
// files, the remote level remap, and the development drivers over several levels with their
// interstitials and analytics.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/input/IInputProvider.h"
#include "gluebound/framework/input/InputManager.h"
#include "gluebound/framework/input/InputRecorder.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/files/DataDirectoryLock.h"
#include "platform/input/ScriptedInputSource.h"
#include "support/CountingFileOps.h"
#include "support/TempAssetRoot.h"
#include "support/UnreadableFile.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadFlowText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every line of analytics.jsonl, without the wall-clock "time".
std::vector<json> AnalyticsLines(const fs::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    json event = json::parse(line);
    event.erase("time");
    lines.push_back(std::move(event));
  }
  return lines;
}

// The design event's id, or the progression's status and string: what a sequence check compares.
std::string Key(const json& event) {
  if (event["event"] == "progression")
    return event["status"].get<std::string>() + " " + event["progression"].get<std::string>();
  return event.value("id", std::string());
}

std::vector<std::string> Keys(const std::vector<json>& events) {
  std::vector<std::string> keys;
  for (const json& e : events) keys.push_back(Key(e));
  return keys;
}

class GameRun : public ::testing::Test {
protected:
  void SetUp() override { fs::create_directories(data()); }

  fs::path data() const { return _root / "data"; }
  fs::path report() const { return _root / "report.json"; }

  // A headless run of the shipped assets that stops when the game waits for a player.
  RunOptions Headless() const {
    RunOptions o;
    o.headless = true;
    o.assetsDir = gb::test::SourcePath("assets");
    o.dataDir = data().string();
    o.reportPath = report().string();
    return o;
  }

  // The auto drivers at four frames a second: a won level takes 40 + 9 frames, and the shortest
  // interstitial period (10 s) has passed before the first level ends, so only the game's own
  // rules keep interstitials away from levels 0 and 1.
  RunOptions Driven(int frames) const {
    RunOptions o = Headless();
    o.frames = frames;
    o.fixedDt = 0.25;
    o.autoBegin = true;
    o.autoFinish = AutoFinish{true, 40};
    o.autoContinue = true;
    o.adFrames = 5;
    return o;
  }

  void RemoteConfig(RunOptions& o, const json& values) const {
    o.remoteConfigPath = _scratch.Write("remote.json", values.dump());
  }

  // Runs in-process; the report's "game" section (null when the run wrote none).
  json Play(const RunOptions& o, int expectedCode = 0) {
    log.Clear();
    App app(o);
    EXPECT_EQ(app.Run(), expectedCode);
    json r = json::parse(ReadFlowText(report()));
    framesRun = r["frames"];
    logCounts = r["log"];
    return r.value("game", json());
  }

  gb::LogCapture log;
  int framesRun = 0;
  json logCounts;
  gb::test::TempAssetRoot _scratch;
  const fs::path _root{_scratch.path()};
};

TEST_F(GameRun, AHeadlessRunReachesTheStartMenuFourFrameEndsAfterTheLevelBecameActive) {
  json game = Play(Headless());

  // Loading from the controller's first Start; the level scene becomes active in frame 2, whose
  // end is the first of the four.
  EXPECT_EQ(game["stateChanges"], json::parse(R"([{"frame": 1, "state": "Loading", "level": 0},
                                                   {"frame": 5, "state": "StartMenu", "level": 0}])"));
  EXPECT_EQ(game["levelActivations"], json::parse(R"([{"frame": 2, "scene": "Level01", "buildIndex": 2}])"));
  EXPECT_EQ(framesRun, 5);
  EXPECT_TRUE(log.Contains("waits for a player after frame 5"));
  EXPECT_EQ(game["state"], "StartMenu");
  EXPECT_EQ(logCounts, json::parse(R"({"warnings": 0, "errors": 0})"));
  EXPECT_EQ(Keys(AnalyticsLines(data() / "analytics.jsonl")),
            (std::vector<std::string>{"GameLaunched", "Session:0:Started", "Session:0:Played"}));
}

TEST_F(GameRun, TheSaveFileDecidesTheLevelItsEntryAndTheSettings) {
  struct Case {
    const char* name;
    std::optional<std::string> save;  // GameModel.save; none: a fresh install
    int level, money;
    bool sound, vibration;
    const char* scene;
    int buildIndex, position;
  };
  // Thirteen entries, the last ten cycling: counters 0-12 play positions 0-12, then 3-12 repeat.
  const Case cases[] = {
      {"fresh install", std::nullopt, 0, 0, true, true, "Level01", 2, 0},
      {"only a level", R"({"Level":7})", 7, 0, true, true, "Level08", 9, 7},
      {"every field", R"({"BestScore":0,"Level":4,"Money":350,"SoundEnabled":true,"VibrationEnabled":false})",
       4, 350, true, false, "Level05", 6, 4},
      {"past the list", R"({"Level":20})", 20, 0, true, true, "RescuePress", 12, 10},
      {"sound off", R"({"SoundEnabled":false})", 0, 0, false, true, "Level01", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data());
    if (c.save) _scratch.Write("data/GameModel.save", *c.save);
    json game = Play(Headless());
    EXPECT_EQ(game["state"], "StartMenu");
    EXPECT_EQ(game["level"], c.level);
    EXPECT_EQ(game["money"], c.money);
    EXPECT_EQ(game["settings"], (json{{"sound", c.sound}, {"vibration", c.vibration}}));
    EXPECT_EQ(game["levelEntry"]["scene"], c.scene);
    EXPECT_EQ(game["levelEntry"]["buildIndex"], c.buildIndex);
    EXPECT_EQ(game["levelEntry"]["position"], c.position);
    EXPECT_EQ(game["levelActivations"][0]["buildIndex"], c.buildIndex);
    EXPECT_EQ(logCounts["warnings"], 0);
    // Nothing was changed, so nothing was written.
    EXPECT_EQ(ReadFlowText(data() / "GameModel.save"), c.save.value_or(""));
  }
}

// `--level N` overrides the saved counter before the first load and saves it; the rest of the
// save stays.
TEST_F(GameRun, TheLevelSwitchStartsTheRunAtItsCounterAndTheSaveFollows) {
  struct Case {
    const char* name;
    int level;
    const char* scene;
    int position;
  };
  const Case cases[] = {{"back to the start", 0, "Level01", 0}, {"in the loop", 15, "Level06", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data());
    _scratch.Write("data/GameModel.save", R"({"Level":7,"Money":350})");
    RunOptions o = Headless();
    o.startLevel = c.level;
    json game = Play(o);
    EXPECT_EQ(game["level"], c.level);
    EXPECT_EQ(game["money"], 350);
    EXPECT_EQ(game["levelEntry"]["scene"], c.scene);
    EXPECT_EQ(game["levelEntry"]["position"], c.position);
    const json saved = json::parse(ReadText(data() / "GameModel.save"));
    EXPECT_EQ(saved["Level"], c.level);
    EXPECT_EQ(saved["Money"], 350);
    EXPECT_EQ(logCounts["warnings"], 0);
  }
}

TEST_F(GameRun, ACorruptSaveFileIsKeptAsideAndTheRunGoesOnWithDefaults) {
  const std::string torn = R"({"BestScore":0,"Level":4,"Mon)";
  _scratch.Write("data/GameModel.save", torn);
  json game = Play(Headless());

  EXPECT_EQ(ReadFlowText(data() / "GameModel.save.bad"), torn);
  EXPECT_FALSE(fs::exists(data() / "GameModel.save"));
  EXPECT_EQ(game["state"], "StartMenu");
  EXPECT_EQ(game["level"], 0);
  EXPECT_EQ(game["levelEntry"]["scene"], "Level01");
  EXPECT_EQ(logCounts["warnings"], 1);
  EXPECT_TRUE(log.Contains("GameModel.save.bad"));
}

// A save that is there but cannot be read now (a failing disk) is the player's progress all the
// same: it stays, the run plays from the defaults, and no save of the run writes over it.
TEST_F(GameRun, ASaveFileThatCannotBeReadIsNeverSavedOver) {
  gb::test::MakeUnreadableFile(data() / "GameModel.save");
  json game = Play(Driven(60));

  EXPECT_EQ(game["level"], 1);  // the won level counts in memory
  EXPECT_TRUE(fs::is_symlink(data() / "GameModel.save"));
  EXPECT_FALSE(fs::exists(data() / "GameModel.save.bad"));
  EXPECT_EQ(logCounts["errors"], 1);
  EXPECT_TRUE(log.Contains("GameModel.save cannot be read (Input/output error)"));
  const json r = json::parse(ReadFlowText(report()));
  EXPECT_GE(r["saves"]["failed"].get<int>(), 1);
}

// A level scene that cannot be read as numbers go takes the documented way out: the first level.
TEST_F(GameRun, ALevelSceneWithANumberPastADoubleFallsBackToTheFirstLevel) {
  const fs::path assets = _root / "assets";
  fs::copy(gb::test::SourcePath("assets"), assets, fs::copy_options::recursive);
  _scratch.Write("assets/scenes/Level02.json", R"({"objects": [{"id": "a", "layer": 1e999}]})");
  _scratch.Write("data/GameModel.save", R"({"Level":1})");
  RunOptions o = Headless();
  o.assetsDir = assets.string();
  json game = Play(o);

  EXPECT_EQ(game["state"], "StartMenu");
  EXPECT_EQ(game["levelActivations"][0]["scene"], "Level01");
  EXPECT_TRUE(log.Contains("Level02.json: objects[0].layer: the number 1e999 is out of range"));
  EXPECT_TRUE(log.Contains("loading the first level entry 'Level01' instead"));
}

TEST_F(GameRun, TheRemoteLevelRemapClampsEachValueAndRefusesOnlyWhatIsNoLevel) {
  const std::string failed = "Build levels from remote json failed. ";
  struct Case {
    const char* name;
    const char* remap;
    int buildIndex;
    const char* scene;    // the build scene made active
    std::string logLine;  // logged exactly (or, ending in ". ", as the start of an error)
  };
  const Case cases[] = {
      {"reversed", R"({"levels":[12,11,10,9,8,7,6,5,4,3,2,1,0]})", 14, "RescueCoil",
       R"(Build levels from remote json applied: {"levels":[12,11,10,9,8,7,6,5,4,3,2,1,0]})"},
      {"too short", R"({"levels":[1,2,3]})", 2, "Level01",
       "Build levels from remote json failed. The amount of data does not match the number of levels. "
       "Fallback to "
       "default"},
      {"malformed", R"({"levels":[1,2)", 2, "Level01", failed},
      // Past the build: the last level; below the levels: the first.
      {"values out of range clamp", R"({"levels":[40,1,2,3,4,5,6,7,8,9,10,11,-2]})", 14, "RescueCoil",
       R"(Build levels from remote json applied: {"levels":[40,1,2,3,4,5,6,7,8,9,10,11,-2]})"},
      // All or nothing: the first value fits, the last is no integer.
      {"one value not an integer", R"({"levels":[12,1,2,3,4,5,6,7,8,9,10,11,"0"]})", 2, "Level01", failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions o = Headless();
    RemoteConfig(o, {{"S_LEVEL_LOADER", c.remap}});
    json game = Play(o);
    EXPECT_EQ(game["levelEntry"]["buildIndex"], c.buildIndex);
    EXPECT_EQ(game["levelEntry"]["scene"], "Level01");  // the entry keeps its name
    EXPECT_EQ(game["levelActivations"][0]["scene"], c.scene);
    EXPECT_EQ(game["state"], "StartMenu");

    bool found = false;
    for (const gb::LogLine& line : log.Lines()) {
      if (c.logLine == failed) {
        // The error's own text follows the fixed start.
        found |= line.level == gb::LogLevel::Error && line.text.starts_with(failed) &&
                 line.text.size() > failed.size();
      } else {
        found |= line.text == c.logLine;
      }
    }
    EXPECT_TRUE(found) << c.logLine;
  }
}

TEST_F(GameRun, ARemoteConfigFileThatCannotBeUsedLeavesTheDefaultsWithOneWarning) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"missing", std::nullopt},
      {"not JSON", "{\"B_INT_AFTER\": fal"},
      {"not an object", "[1, 2]"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    RunOptions o = Headless();
    o.remoteConfigPath = (_root / "remote.json").string();
    fs::remove(o.remoteConfigPath);
    if (text) _scratch.Write("remote.json", *text);
    json game = Play(o);
    EXPECT_EQ(game["state"], "StartMenu");
    EXPECT_EQ(game["levelEntry"]["buildIndex"], 2);
    EXPECT_EQ(logCounts, json::parse(R"({"warnings": 1, "errors": 0})"));
    EXPECT_EQ(log.Texts(gb::LogLevel::Warning).at(0).find("Remote config: "), 0u);
  }
}

// Checks the won (or lost) level cycle of the state list: Loading, StartMenu, Game, then the end
// state, with the level counter of each step; returns how many levels ended.
int CheckLevelCycles(const json& game, const char* endState, int levelStep) {
  const json& changes = game["stateChanges"];
  const char* const cycle[] = {"Loading", "StartMenu", "Game", endState};
  int level = 0, ended = 0;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const json& c = changes[i];
    SCOPED_TRACE("state change " + std::to_string(i) + ": " + c.dump());
    EXPECT_EQ(c["state"], cycle[i % 4]);
    if (i % 4 == 2) {
      EXPECT_EQ(c["frame"], changes[i - 1]["frame"].get<int>() + 1);  // begun at once
    }
    if (i % 4 == 3) {
      level += levelStep;
      ++ended;
    }
    EXPECT_EQ(c["level"], level);
  }
  return ended;
}

TEST_F(GameRun, TheAutoDriversWinLevelAfterLevelAndSaveEachWin) {
  RunOptions o = Driven(220);
  o.ads = gb::AdFillMode::None;  // no interstitial, so every step of the cycle takes its fixed time
  json game = Play(o);

  const int wins = CheckLevelCycles(game, "LevelCompleted", 1);
  EXPECT_EQ(wins, 4);
  const json& changes = game["stateChanges"];
  for (std::size_t i = 3; i < changes.size(); i += 4) {
    EXPECT_EQ(changes[i]["frame"], changes[i - 1]["frame"].get<int>() + 40);  // finished 40 frames after Game
    if (i + 1 < changes.size()) {  // one second (four frames) later the next level loads
      EXPECT_EQ(changes[i + 1]["frame"], changes[i]["frame"].get<int>() + 4);
    }
  }
  std::vector<std::string> scenes;
  for (const json& a : game["levelActivations"]) scenes.push_back(a["scene"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Level01", "Level02", "Level03", "Level04", "Level05"}));
  EXPECT_EQ(game["level"], wins);
  EXPECT_EQ(json::parse(ReadFlowText(data() / "GameModel.save"))["Level"], wins);

  std::vector<std::string> expected = {"GameLaunched", "Session:0:Started"};
  for (int level = 0; level < wins; ++level) {
    const std::string l = std::to_string(level);
    for (std::string key : {"start Level " + l, "Levels:" + l + ":Started", "complete Level " + l,
                            "Levels:" + l + ":Completed"})
      expected.push_back(key);
  }
  for (std::string key : {"start Level " + std::to_string(wins),
                          "Levels:" + std::to_string(wins) + ":Started", std::string("Session:0:Played")})
    expected.push_back(key);
  std::vector<json> lines = AnalyticsLines(data() / "analytics.jsonl");
  EXPECT_EQ(Keys(lines), expected);
  // The report holds the same events, with the frames they were sent in.
  ASSERT_EQ(game["analytics"].size(), lines.size());
  EXPECT_EQ(game["analytics"][2], (json{{"event", "progression"},
                                        {"status", "start"},
                                        {"progression", "Level 0"},
                                        {"frame", changes[2]["frame"]}}));
  // Each win's play time: the 40 frames of the level at a quarter second each.
  EXPECT_EQ(lines[5], (json{{"event", "design"}, {"id", "Levels:0:Completed"}, {"value", 10.0}}));
}

// Two copies saving into one folder would each overwrite the other's progress.
TEST_F(GameRun, ASecondCopyOnTheSameFolderPlaysWithoutSaving) {
  const std::string save = R"({"BestScore":0,"Level":2,"Money":0,"SoundEnabled":true,"VibrationEnabled":true})";
  _scratch.Write("data/GameModel.save", save);
  gb::DataDirectoryLock firstCopy(data());
  ASSERT_EQ(firstCopy.state(), gb::DataDirectoryLock::State::Held);
  RunOptions o = Driven(120);
  o.ads = gb::AdFillMode::None;
  json game = Play(o);

  EXPECT_EQ(game["levelActivations"][0]["scene"], "Level03");
  EXPECT_EQ(game["level"], 4);
  EXPECT_EQ(ReadFlowText(data() / "GameModel.save"), save);
  // Nothing new in the folder: no other save, and no analytics line (the report keeps the events).
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(data())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GameModel.save", "data.lock"}));
  EXPECT_FALSE(fs::exists(data() / "analytics.jsonl"));
  EXPECT_GE(game["analytics"].size(), 4u);
  EXPECT_EQ(logCounts["errors"], 1);
  EXPECT_TRUE(log.Contains(data().string() + ": in use by another copy of the game; this one plays without saving"));
}

// Past a file-size limit every write into the folder fails (EFBIG): the run plays on and counts
// the failed writes in its report instead of being ended by SIGXFSZ. The limit holds for the whole
// process, so the run goes in a child, its report through a pipe, which no limit applies to.
TEST_F(GameRun, AFileSizeLimitFailsTheWritesAndTheRunPlaysOn) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RunOptions o = Driven(120);
    o.ads = gb::AdFillMode::None;
    o.reportPath = "/dev/fd/" + std::to_string(report[1]);
    App app(o);
    ::_exit(app.Run());
  }
  ::close(report[1]);
  std::string text;
  char buffer[4096];
  for (long got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  ::close(report[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const json r = json::parse(text);
  EXPECT_GE(r["game"]["level"], 2);  // it played on, winning levels
  EXPECT_GE(r["saves"]["failed"], 2);
  EXPECT_EQ(r["analyticsLines"]["failed"], r["game"]["analytics"].size());
  EXPECT_FALSE(fs::exists(data() / "GameModel.save"));
  EXPECT_EQ(fs::file_size(data() / "analytics.jsonl"), 0u);
}

// From the first frame of play to the victory nothing is read or written on the main thread: the
// sounds came with the level, the saves and analytics lines go to their writers' threads. The
// bot plays a fight, so that sounds play, tapes fly and enemies fall.
TEST_F(GameRun, NothingIsReadOrWrittenOnTheMainThreadDuringPlay) {
  gb::test::CountingFileOps ops;
  RunOptions o = Headless();
  o.autoplay = o.autoBegin = o.autoContinue = true;  // as --autoplay sets them
  o.levels = 1;
  App app(o);
  app.platform().files().SetFileOps(&ops);
  int playFrames = -1;  // not playing yet
  std::optional<std::string> duringPlay;
  app.engine().AddPhaseHandler(gb::FramePhase::FrameEnd, [&] {
    const auto* controller = app.engine().FindObjectOfType<GameController>();
    if (duringPlay || !controller || !controller->GameModel()) return;
    const GameState state = controller->GameModel()->State;
    if (playFrames < 0 && state == GameState::Game) {
      ops.Clear();
      playFrames = 0;
    } else if (playFrames >= 0 && state == GameState::Game) {
      ++playFrames;
    } else if (playFrames >= 0) {
      EXPECT_EQ(state, GameState::LevelCompleted);
      duringPlay = ops.MainThreadSteps();
    }
  });
  ASSERT_EQ(app.Run(), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
  ASSERT_TRUE(duringPlay) << "the level was never won";
  EXPECT_GT(playFrames, 60);
  EXPECT_EQ(*duringPlay, "");
  // The victory's analytics lines and saves did go through the seam, on the writers' threads.
  std::vector<std::string> steps;
  for (const auto& call : ops.Calls()) steps.push_back(call.step);
  EXPECT_NE(std::find(steps.begin(), steps.end(), "append"), steps.end());
  EXPECT_NE(std::find(steps.begin(), steps.end(), "rename"), steps.end());
}

TEST_F(GameRun, ALostLevelIsRetriedAndTheCounterStays) {
  RunOptions o = Driven(90);
  o.autoFinish = AutoFinish{false, 10};
  json game = Play(o);

  const int losses = CheckLevelCycles(game, "LevelFailed", 0);
  EXPECT_GE(losses, 3);
  for (const json& a : game["levelActivations"]) EXPECT_EQ(a["scene"], "Level01");
  EXPECT_EQ(json::parse(ReadFlowText(data() / "GameModel.save"))["Level"], 0);
  std::vector<std::string> keys = Keys(AnalyticsLines(data() / "analytics.jsonl"));
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "Levels:0:Started"), 1);  // the first attempt only
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "Levels:0:Failed"), losses);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "fail Level 0"), losses);
}

TEST_F(GameRun, InterstitialsComeWhereBIntAfterPlacesThemAndNeverBeforeLevel2) {
  struct Case {
    const char* name;
    bool intAfter;
    gb::AdFillMode fill;
    const char* result;    // of every interstitial; null: none may come
    bool beforeEndScreen;  // one comes between Game and LevelCompleted
  };
  const Case cases[] = {
      {"after the end screen", true, gb::AdFillMode::Ready, "closed", false},
      {"before the end screen", false, gb::AdFillMode::Ready, "closed", true},
      {"failing to show", false, gb::AdFillMode::Fail, "failed", true},
      {"no fill", true, gb::AdFillMode::None, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data());
    RunOptions o = Driven(220);
    o.ads = c.fill;
    RemoteConfig(o, {{"B_INT_AFTER", c.intAfter}, {"I_ADS_IS_FREQUENCY_SECONDS", 10}});
    json game = Play(o);

    // However the ads go, the flow goes on: at least four levels are won.
    EXPECT_GE(CheckLevelCycles(game, "LevelCompleted", 1), 4);
    const json& ads = game["interstitials"];
    if (!c.result) {
      EXPECT_TRUE(ads.empty()) << ads.dump();
      continue;
    }
    ASSERT_FALSE(ads.empty());
    bool beforeEndScreen = false;
    for (const json& ad : ads) {
      SCOPED_TRACE(ad.dump());
      EXPECT_EQ(ad["result"], c.result);
      EXPECT_GE(ad["level"], 2);
      if (ad["state"] == "Game") {
        beforeEndScreen = true;
        EXPECT_FALSE(c.intAfter);
      } else {
        // On the way to the next level: the victory screen's claim asks for one whatever the key.
        EXPECT_EQ(ad["state"], "LevelCompleted");
      }
    }
    EXPECT_EQ(beforeEndScreen, c.beforeEndScreen);
    // The first comes on the load of level 2, the first level that may have one.
    EXPECT_EQ(ads[0]["level"], 2);
    EXPECT_EQ(ads[0]["state"], "LevelCompleted");
    // Each request is reported before the gateway decides.
    std::vector<std::string> keys = Keys(AnalyticsLines(data() / "analytics.jsonl"));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Interstitials:ShowSucceeded"),
              static_cast<std::ptrdiff_t>(ads.size()));
  }
}

TEST_F(GameRun, TheExecutableTakesTheGameSwitchesFromItsCommandLine) {
  const fs::path remote = _root / "remote.json";
  _scratch.Write("remote.json", R"({"S_LEVEL_LOADER": "{\"levels\":[1,2,3,4,5,6,7,8,9,10,11,12,0]}"})");
  const std::string command = gb::test::ExecutablePath() +
                              " --headless --frames 40 --fixed-dt 0.25 --auto-begin --auto-finish lose:5"
                              " --auto-continue --ads none --remote-config " +
                              remote.string() + " --data-dir " + data().string() + " --report " +
                              report().string() + " 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  json game = json::parse(ReadFlowText(report()))["game"];
  EXPECT_GE(CheckLevelCycles(game, "LevelFailed", 0), 3);
  EXPECT_EQ(game["levelActivations"][0]["scene"], "Level02");  // entry 0 remapped to build index 3
  EXPECT_EQ(game["stateChanges"][3]["frame"], game["stateChanges"][2]["frame"].get<int>() + 5);
  EXPECT_TRUE(fs::exists(data() / "analytics.jsonl"));
}

// `--levels N` asks for N levels: the run goes on past the ten-minute frame cap of a headless run
// as long as each level ends within ten minutes of game time, and a run that stops before N
// levels fails and says why.
TEST_F(GameRun, LevelsAsksForThatManyLevelsAndALevelThatNeverEndsIsStuck) {
  RunOptions longLevels = Headless();
  longLevels.autoBegin = longLevels.autoContinue = true;
  longLevels.autoFinish = AutoFinish{true, 20'000};  // 333 s a level
  longLevels.ads = gb::AdFillMode::None;
  longLevels.levels = 2;
  Play(longLevels, 0);
  EXPECT_GT(framesRun, App::kHeadlessFrameLimit);
  EXPECT_TRUE(log.Contains("stopped after 2 won levels"));

  struct Case {
    const char* name;
    RunOptions options;
    const char* says;
  };
  RunOptions stuck = longLevels;
  stuck.autoFinish = AutoFinish{true, 40'000};  // 667 s: longer than a level may take
  RunOptions tooFewFrames = longLevels;
  tooFewFrames.autoFinish = AutoFinish{true, 10};
  tooFewFrames.frames = 40;
  RunOptions nobodyPlays = Headless();
  nobodyPlays.levels = 1;
  const Case cases[] = {
      {"stuck", stuck, "the run ended after 0 won levels: level Level01 did not end in 10 minutes of game time"},
      {"frames", tooFewFrames, "the run ended after 1 won levels: it ran the 40 frames of --frames"},
      {"idle", nobodyPlays, "the run ended after 0 won levels: the game waits for a player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data());
    Play(c.options, 1);
    EXPECT_TRUE(log.Contains(c.says)) << testing::PrintToString(log.Texts(gb::LogLevel::Error));
    EXPECT_EQ(logCounts["errors"], 1);
  }
  EXPECT_EQ(framesRun, 5);  // the idle run stopped when the start menu waited
}

// Notes what play's pointer source answers in every Update.
class ProviderProbe : public gb::Component {
public:
  struct Frame {
    bool down, held, up;
    float x;
    friend bool operator==(const Frame&, const Frame&) = default;
  };
  void Update() override {
    const IInputProvider& p = InputManager::Of(engine()).Provider();
    seen.push_back(
        {p.GetMouseButtonDown(0), p.GetMouseButton(0), p.GetMouseButtonUp(0), p.mousePosition().x});
  }
  std::vector<Frame> seen;
};

TEST_F(GameRun, ARecordedPointerPlaysBackInTheNextRun) {
  // Release builds do not record; the switches are tested as a development build runs them.
  const fs::path recording = _root / "pointer.json";
  auto run = [&](RunOptions o, gb::InputSource* source) {
    o.frames = 14;
    App app(o);
    app.platform().SetBuildFlavour(gb::BuildFlavour::Development);
    if (source) app.SetInputSource(source);
    gb::GameObject* object = app.engine().CreateGameObject("Probe");
    app.engine().DontDestroyOnLoad(object);
    ProviderProbe* probe = object->AddComponent<ProviderProbe>();
    EXPECT_EQ(app.Run(), 0);
    return probe->seen;
  };

  gb::ScriptedInputSource finger;
  finger.Press(6, {100, 50}).Move(8, {140, 50}).Release(10);
  RunOptions record = Headless();
  record.recordPath = recording.string();
  std::vector<ProviderProbe::Frame> live = run(record, &finger);
  ASSERT_TRUE(fs::exists(recording));
  EXPECT_TRUE(log.Contains("Recorded 14 frames"));
  log.Clear();

  RunOptions replay = Headless();
  replay.replayPath = recording.string();
  std::vector<ProviderProbe::Frame> played = run(replay, nullptr);
  EXPECT_TRUE(log.Contains("Replaying 14 frames"));
  EXPECT_EQ(played, live) << "every frame sees the pointer it saw in the recording";

  // The gesture comes back whole: one press where it was made, the drag, one release where it
  // ended, held as many frames.
  struct Gesture {
    std::vector<std::string> steps;
    int heldFrames = 0;
  };
  auto gesture = [](const std::vector<ProviderProbe::Frame>& frames) {
    Gesture g;
    for (const ProviderProbe::Frame& f : frames) {
      if (f.down) g.steps.push_back("down at " + std::to_string(static_cast<int>(f.x)));
      if (f.up) g.steps.push_back("up at " + std::to_string(static_cast<int>(f.x)));
      g.heldFrames += f.held;
    }
    return g;
  };
  Gesture recorded = gesture(live), replayed = gesture(played);
  EXPECT_EQ(recorded.steps, (std::vector<std::string>{"down at 100", "up at 140"}));
  EXPECT_EQ(replayed.steps, recorded.steps);
  EXPECT_EQ(replayed.heldFrames, recorded.heldFrames);

  // A replay that cannot start fails the run rather than playing live input under its name.
  fs::remove(recording);
  RunOptions missing = Headless();
  missing.replayPath = recording.string();
  Play(missing, 1);
  EXPECT_TRUE(log.Contains("Replay not started"));
}

// Everything in a report but what the machine's speed decides.
json WithoutTimings(json report) {
  if (report.is_object()) {
    for (const char* key : {"wallTimeSeconds", "frameCpuMs", "frameWallMs", "stepCpuMs", "meshBuildMs",
                            "frameCpuMedianMs", "frameCpuP99Ms"})
      report.erase(key);
    for (auto& [key, value] : report.items()) value = WithoutTimings(value);
  } else if (report.is_array()) {
    for (json& value : report) value = WithoutTimings(value);
  }
  return report;
}

// A window's frames take as long as they take: the recording keeps every step, and the replay,
// headless at another frame time, runs the same frames to the same report.
TEST_F(GameRun, AReplayOfUnevenFrameTimesRepeatsTheRunsReport) {
  const fs::path recording = _root / "run.json";
  RunOptions record = Headless();
  record.autoplay = record.autoBegin = record.autoContinue = true;
  record.levels = 2;
  record.seed = 77;
  record.adFrames = 3;
  record.recordPath = recording.string();
  json recorded;
  {
    log.Clear();
    App app(record);
    app.platform().SetBuildFlavour(gb::BuildFlavour::Development);
    // 8 to 40 ms, never twice the same in a row, as a busy desktop gives.
    app.SetFrameTimes([](int i) { return 0.008 + 0.032 * ((i * 7919) % 101) / 100.0; });
    ASSERT_EQ(app.Run(), 0);
    recorded = json::parse(ReadFlowText(report()));
  }
  ASSERT_EQ(recorded["levels"].size(), 2u);

  fs::remove_all(data());
  fs::create_directories(data());
  RunOptions replay = Headless();
  replay.replayPath = recording.string();
  replay.fixedDt = 1.0 / 30;  // not what the recording ran at: the recorded steps are used
  log.Clear();
  App app(replay);
  app.platform().SetBuildFlavour(gb::BuildFlavour::Development);
  ASSERT_EQ(app.Run(), 0);
  const json replayed = json::parse(ReadFlowText(report()));
  EXPECT_EQ(WithoutTimings(replayed), WithoutTimings(recorded));
}

}  // namespace
}  // namespace gluebound
