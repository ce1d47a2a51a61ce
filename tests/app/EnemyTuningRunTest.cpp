// The remote enemy tuning ("S_ENEMY_CONFIG") in whole runs of the shipped levels: a remote
// configuration file, the development drivers, and the run report's level records.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "app/App.h"
#include "platform/core/Log.h"
#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string rather
// than an error, so a missing save compares as "" while a missing report makes json::parse throw.
std::string ReadTuningText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What one finished run left on disk, read back after the run so that both ways of playing are
// checked through the same files.
struct Played {
  json report;
  json levels;  // the report's level records
  std::string gameSave;
};

// Each test gets a fresh scratch folder, and each Play call its own data folder inside it, so no
// save carries over from one run to the next as long as the names differ.
class EnemyTuningRun : public ::testing::Test {
protected:
  // `levels` levels, each won 20 frames after it began, with `config` as the remote file's values;
  // in this process, or through the game's executable and its command line.
  Played Play(const json& config, int levels, const std::string& name, bool executable = false) {
    const fs::path data = fs::path(_scratch.path()) / name;
    fs::create_directories(data);
    RunOptions o;
    o.headless = true;
    o.assetsDir = gb::test::SourcePath("assets");
    o.dataDir = data.string();
    o.reportPath = (data / "report.json").string();
    // At a quarter second a frame, the 20 frames before each win are 5 seconds of game time.
    o.fixedDt = 0.25;
    o.autoBegin = o.autoContinue = true;
    o.autoFinish = AutoFinish{true, 20};
    o.ads = gb::AdFillMode::None;
    o.levels = levels;
    // The value of "S_ENEMY_CONFIG" is itself JSON text held in a string. dump() escapes it, so
    // the outer file stays valid even when a case's inner text is malformed, and only the tuning
    // is refused.
    o.remoteConfigPath = _scratch.Write(name + ".remote.json", config.dump());
    if (executable) {
      // These switches repeat the options set above and must change together with them. The paths
      // go to the shell unquoted, so `name` has to be free of spaces and shell characters when
      // `executable` is true.
      const std::string command = gb::test::ExecutablePath() + " --headless --fixed-dt 0.25 --auto-begin --auto-continue" +
                                  " --auto-finish win:20 --ads none --levels " + std::to_string(levels) +
                                  " --remote-config " + o.remoteConfigPath + " --data-dir " + data.string() +
                                  " --report " + (data / "report.json").string() + " 2>/dev/null";
      // std::system returns a wait status, not an exit code, so WIFEXITED has to hold before
      // WEXITSTATUS means anything.
      const int status = std::system(command.c_str());
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    } else {
      gb::LogCapture log;
      App app(o);
      EXPECT_EQ(app.Run(), 0);
    }
    Played run;
    run.report = json::parse(ReadTuningText(data / "report.json"));
    // A report without "levels" yields null here, whose size is 0, so the callers' size assertions
    // catch it before they index a level.
    run.levels = run.report["levels"];
    run.gameSave = ReadTuningText(data / "GameModel.save");
    return run;
  }

  gb::test::TempAssetRoot _scratch;
};

// Every enemy of a level record has these binds and this speed.
void ExpectAll(const json& level, int bounds, float speed) {
  SCOPED_TRACE("level " + level["level"].dump());
  for (const json& b : level["enemyTuning"]["maxBounds"]) EXPECT_EQ(b, bounds);
  for (const json& s : level["enemyTuning"]["speeds"]) EXPECT_FLOAT_EQ(s.get<float>(), speed);
}

TEST_F(EnemyTuningRun, RulesApplyToTheirLevelsTheFirstMatchWinsAndTheBossKeepsItsOwn) {
  const std::string twoRules =
      R"({"data": [{"levels": [3], "tapes": 2, "speedMul": 1.5}, {"levels": [-1], "tapes": 4, "speedMul": 1}],
          "speedAbs": 4})";
  Played run = Play({{"S_ENEMY_CONFIG", twoRules}}, 10, "two-rules", /*executable=*/true);
  ASSERT_EQ(run.levels.size(), 10u);
  int bossLevels = 0;
  for (const json& level : run.levels) {
    if (level["boss"].is_null()) {
      // The speed is speedAbs times speedMul: 4 * 1.5 = 6 for level 3, which matches the first
      // rule, and 4 * 1 = 4 for the others, which fall to the -1 rule.
      ExpectAll(level, level["level"] == 3 ? 2 : 4, level["level"] == 3 ? 6.0f : 4.0f);
      continue;
    }
    // The boss keeps its 12 binds and its speed; everyone else is tuned.
    const json& tuning = level["enemyTuning"];
    EXPECT_EQ(tuning["applied"]["bosses"], 1);
    int bosses = 0;
    // The two lists run in parallel: index i is the same enemy in both.
    for (std::size_t i = 0; i < tuning["maxBounds"].size(); ++i) {
      // The count of binds is enough to tell the boss apart, since the only rule that reaches
      // these levels gives 4.
      if (tuning["maxBounds"][i] == 12) {
        ++bosses;
        EXPECT_FLOAT_EQ(tuning["speeds"][i].get<float>(), 1.1f);
      } else {
        EXPECT_EQ(tuning["maxBounds"][i], 4);
      }
    }
    EXPECT_EQ(bosses, 1);
    ++bossLevels;
  }
  EXPECT_EQ(bossLevels, 2) << "the finales of both worlds";

  // Expected values for levels 0 and 1, the two levels each case plays.
  struct Case {
    const char* name;
    const char* config;
    int level0Bounds, level1Bounds;
    float level0Speed, level1Speed;
  };
  // In the first case the wildcard gives 5 binds and 3 * 1 = 3; the later rule would have given 2
  // and 6. In the second, 0 and 12 binds are held to 1 and 8, and the speeds 4 * 0 = 0 and 4 * 1e6
  // are held to 0.01 and 100.
  const Case cases[] = {
      {"-1 before the level's own rule wins",
       R"({"data": [{"levels": [-1], "tapes": 5, "speedMul": 1}, {"levels": [0, 1], "tapes": 2, "speedMul": 2}],
           "speedAbs": 3})",
       5, 5, 3, 3},
      {"tapes 0 and 12, a zero speed product and a huge one",
       R"({"data": [{"levels": [0], "tapes": 0, "speedMul": 0}, {"levels": [1], "tapes": 12, "speedMul": 1e6}],
           "speedAbs": 4})",
       1, 8, 0.01f, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder names must differ, or the second case would start from the first one's save, past
    // level 0.
    Played r = Play({{"S_ENEMY_CONFIG", c.config}}, 2, c.name[0] == '-' ? "wildcard" : "clamps");
    ASSERT_EQ(r.levels.size(), 2u);
    ExpectAll(r.levels[0], c.level0Bounds, c.level0Speed);
    ExpectAll(r.levels[1], c.level1Bounds, c.level1Speed);
  }
}

TEST_F(EnemyTuningRun, ATextThatCannotBeReadSaysSoOnceAndChangesNothingElse) {
  // The remap of the level list is another key of the same file: it must still apply.
  const std::string remap = R"({"levels":[1,0,2,3,4,5,6,7,8,9,10,11,12]})";
  // An empty object counts as no tuning, not as a fault: it logs no error, so this run supplies
  // the untuned binds and speeds the faulty ones must match. The remap swaps the first two
  // entries, which is why the first level played is Level02.
  const Played baseline = Play({{"S_ENEMY_CONFIG", "{}"}, {"S_LEVEL_LOADER", remap}}, 1, "baseline");
  ASSERT_EQ(baseline.levels.size(), 1u);
  EXPECT_EQ(baseline.levels[0]["scene"], "Level02");
  EXPECT_EQ(baseline.report["log"]["errors"], 0);

  // Nested under a key of its own beside a valid "data" and "speedAbs", so that depth alone is the
  // reason for the refusal.
  const std::string deep = std::string(10'000, '[') + std::string(10'000, ']');
  struct Case {
    const char* name;
    std::string config;
    const char* says;
  };
  // Each text has a single fault, and `says` is the part of the message that names it, by path
  // where a value is wrong. The rules use -1 or level 1 freely, because a refused text applies
  // none of them.
  const Case cases[] = {
      {"malformed", R"({"data": [{"levels": [1], "tapes": 2)", "syntax error"},
      {"tapes 2.7", R"({"data": [{"levels": [-1], "tapes": 2.7, "speedMul": 1}], "speedAbs": 4})", "data[0].tapes"},
      {"tapes \"2\"", R"({"data": [{"levels": [-1], "tapes": "2", "speedMul": 1}], "speedAbs": 4})", "data[0].tapes"},
      {"a fraction in levels", R"({"data": [{"levels": [0.5], "tapes": 2, "speedMul": 1}], "speedAbs": 4})",
       "data[0].levels[0]"},
      {"no speedAbs", R"({"data": [{"levels": [-1], "tapes": 2, "speedMul": 1}]})", "speedAbs is missing"},
      {"1e999", R"({"data": [{"levels": [-1], "tapes": 2, "speedMul": 1e999}], "speedAbs": 4})", "1e999"},
      {"10,000 deep", R"({"data": [], "speedAbs": 4, "deep": )" + deep + "}", "nested deeper than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is named by the case's index, fault-0 to fault-6, as the case names hold spaces
    // and quotes. The subtraction works only because `c` is a reference into the array.
    const Played run = Play({{"S_ENEMY_CONFIG", c.config}, {"S_LEVEL_LOADER", remap}}, 1,
                         std::string("fault-") + std::to_string(&c - cases));
    ASSERT_EQ(run.levels.size(), 1u);
    const json& tuning = run.levels[0]["enemyTuning"];
    EXPECT_TRUE(tuning["applied"].is_null());
    // An assertion, because reading a null as a string on the next line would throw.
    ASSERT_TRUE(tuning["refused"].is_string());
    EXPECT_NE(tuning["refused"].get<std::string>().find(c.says), std::string::npos) << tuning["refused"];
    // Once per level that woke: the one played and the next, whose start menu ends the run.
    EXPECT_EQ(run.report["log"]["errors"], 2);
    // Whole lists are compared, so the number of enemies and their order must match the baseline
    // too.
    EXPECT_EQ(tuning["maxBounds"], baseline.levels[0]["enemyTuning"]["maxBounds"]);
    EXPECT_EQ(tuning["speeds"], baseline.levels[0]["enemyTuning"]["speeds"]);
    EXPECT_EQ(run.levels[0]["scene"], "Level02");
    // Compared byte for byte: a refused tuning must leave no trace in the player's save.
    EXPECT_EQ(run.gameSave, baseline.gameSave);
  }
}

}  // namespace
}  // namespace gluebound
