// The README's promise that a headless run repeats to the bit with the same seed, checked on the
// executable itself: the whole auto-driven game over many levels, twice, and against a pinned hash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Hash of the normalised report of the run below. It changes only when the game's behaviour
// does (states, frames, levels, ads, analytics, log counts). When a change is meant to alter the
// run, look at what the report now says, and if it is right, paste the hash the failing test
// prints here, saying in the commit what changed.
constexpr std::string_view kPinnedReportHash = "d5370de00764ccaa";

// One headless run of the shipped game from a fresh data directory; its report without the
// wall-clock timings (of frames, also per level, physics steps and navigation mesh builds), which are the only part that may differ between two runs,
// and without the count of frames that allocated (a measure of the code, not of the game).
json NormalisedReport(const fs::path& dir, const std::string& switches) {
  fs::create_directories(dir / "data");
  const fs::path report = dir / "report.json";
  const std::string command = gb::test::ExecutablePath() + " --headless " + switches + " --data-dir " +
                              (dir / "data").string() + " --report " + report.string() + " 2>/dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::ifstream in(report);
  json r = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!r.is_object()) {
    ADD_FAILURE() << "no report from " << command;
    return json::object();
  }
  r.erase("wallTimeSeconds");
  r.erase("frameCpuMs");
  r.erase("frameWallMs");
  if (r.contains("physics")) r["physics"].erase("stepCpuMs");
  if (r.contains("navigation")) r["navigation"].erase("meshBuildMs");
  if (r.contains("levels"))
    for (json& level : r["levels"]) {
      level.erase("frameCpuMs");
      level.erase("frameWallMs");
      level.erase("allocatingFrames");
    }
  return r;
}

// 64-bit FNV-1a, as hex: small, and the same on every machine.
std::string Hash(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

TEST(Determinism, ARunRepeatsToTheBitWithTheSameSeedAndMatchesThePinnedReport) {
  gb::test::TempAssetRoot scratch;
  // Side by side, each in a process of its own: nothing but the seed and the files is shared.
  json first, second;
  const std::string switches = "--auto-begin --auto-finish win:30 --auto-continue --frames 1500 --seed 7";
  std::thread other([&] { second = NormalisedReport(fs::path(scratch.path()) / "second", switches); });
  first = NormalisedReport(fs::path(scratch.path()) / "first", switches);
  other.join();
  ASSERT_EQ(first.dump(1), second.dump(1));

  // The run must be one worth pinning: several levels won and an interstitial on the way.
  const json& game = first["game"];
  ASSERT_TRUE(game.is_object());
  EXPECT_GE(game["level"].get<int>(), 10);
  EXPECT_FALSE(game["interstitials"].empty());
  EXPECT_EQ(first["log"], (json{{"errors", 0}, {"warnings", 0}}));

  // nlohmann writes keys sorted and numbers in one fixed form, so the text is the same everywhere.
  EXPECT_EQ(Hash(first.dump()), kPinnedReportHash) << "the normalised report is now:\n" << first.dump(1);
}

// The bot plays the shipped levels from a fresh install like a finger would, and wins each one on
// its first try; two runs play the same game to the bit.
TEST(Determinism, TheBotWinsEveryShippedLevelInARowAndPlaysTheSameGameTwice) {
  gb::test::TempAssetRoot scratch;
  constexpr int kLevels = 10;
  const std::string switches = "--autoplay --levels " + std::to_string(kLevels) + " --seed 3";
  json first, second;
  std::thread other([&] { second = NormalisedReport(fs::path(scratch.path()) / "second", switches); });
  first = NormalisedReport(fs::path(scratch.path()) / "first", switches);
  other.join();
  ASSERT_EQ(first.dump(1), second.dump(1));

  const json& levels = first["levels"];
  ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevels)) << levels.dump(1);
  int bosses = 0;
  std::set<std::string> props;
  for (int i = 0; i < kLevels; ++i) {
    SCOPED_TRACE(levels[i].dump());
    EXPECT_EQ(levels[i]["level"], i);
    // Walking the path is at most a third of a level (the tutorial's one short fight aside).
    if (i > 0) {
      EXPECT_LE(3 * levels[i]["walkingFrames"].get<int>(), levels[i]["frames"].get<int>());
    }
    EXPECT_GT(levels[i]["fightingFrames"].get<int>(), 0);
    for (const auto& [kind, acted] : levels[i]["props"].items()) {
      EXPECT_GT(acted.get<int>(), 0) << kind;
      props.insert(kind);
    }
    EXPECT_EQ(levels[i]["result"], "won");
    EXPECT_GT(levels[i]["tapesThrown"].get<int>(), 0);
    EXPECT_EQ(levels[i]["enemiesKilled"], levels[i]["enemies"]);
    // A boss is followed to every landing point before it dies.
    if (const json& boss = levels[i]["boss"]; !boss.is_null()) {
      ++bosses;
      EXPECT_EQ(boss["killed"], true);
      EXPECT_EQ(boss["leaps"], boss["points"]);
      EXPECT_GT(boss["points"].get<int>(), 0);
    }
  }
  EXPECT_EQ(bosses, 2) << "the finales of both worlds";
  // Every kind of prop acts somewhere in the shipped levels.
  for (const char* kind :
       {"AlarmLight", "AutoSleep", "Car", "Collectible", "CollectibleGun", "Collector", "CollisionFeedback", "CollisionNotifier",
        "DestroyAfter", "DestroyOnCollision", "Destroyable", "DisablePlatform", "DragTo", "Explosion", "FakeChild",
        "ForceToTarget", "MoveLeftRight", "Obstacle", "ObstacleForce", "ObstacleSound", "PowerUp", "Rope", "Rotate",
        "RotateEnemy", "RotateLeftRight", "ViewWheel", "ViewWheelCar", "WaterPicker", "World3Doors"})
    EXPECT_TRUE(props.count(kind)) << kind << " acts in no level";
  std::ifstream save(fs::path(scratch.path()) / "first" / "data" / "GameModel.save");
  const json model = json::parse(save, nullptr, /*allow_exceptions=*/false);
  ASSERT_TRUE(model.is_object());
  EXPECT_EQ(model["Level"], kLevels);
  EXPECT_EQ(first["log"]["errors"], 0);
}

// A bot with a slow hand: the enemies it cannot bind in time walk up and attack, the player dies,
// the level is lost and played again; the report counts the attacks and the death.
TEST(Determinism, ASlowBotLosesAShippedLevelAndPlaysItAgain) {
  gb::test::TempAssetRoot scratch;
  // The first level the slow bot loses is the third; it never wins it, so the run is cut by frames,
  // after the lose screen's retry.
  const json report = NormalisedReport(fs::path(scratch.path()), "--autoplay --autoplay-pace 4 --frames 5000 --seed 3");
  const json& levels = report["levels"];
  ASSERT_TRUE(levels.is_array());
  ASSERT_GE(levels.size(), 2u) << levels.dump(1);
  bool lostAndRetried = false;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i].dump());
    const bool lost = levels[i]["result"] == "lost";
    EXPECT_EQ(levels[i]["playerDeaths"], lost ? 1 : 0);
    if (!lost) continue;
    EXPECT_GE(levels[i]["attacks"].get<int>(), 1) << "the player died of an attack";
    EXPECT_LT(levels[i]["enemiesKilled"].get<int>(), levels[i]["enemies"].get<int>());
    if (i + 1 < levels.size()) {
      EXPECT_EQ(levels[i + 1]["level"], levels[i]["level"]) << "a lost level is played again";
      lostAndRetried = true;
    }
  }
  EXPECT_TRUE(lostAndRetried) << levels.dump(1);
}

}  // namespace
}  // namespace gluebound
