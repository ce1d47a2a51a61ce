// The whole game, headless, over level scenes that lack what a level needs: each says what is
// missing when it wakes, and the flow around it goes on.
#include <gtest/gtest.h>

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

// A level holding only its controller and the camera: no player, no path, no stage.
constexpr const char* kBareLevel = R"({"objects": [
  {"id": "level", "name": "LevelController", "components": [{"type": "LevelController"}]},
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 6.5, -5]},
   "components": [{"type": "Camera"}]}
]})";

// A whole level whose controller comes first in the file, before what it looks for.
constexpr const char* kWholeLevel = R"({"objects": [
  {"id": "level", "name": "LevelController", "components": [{"type": "LevelController"}]},
  {"id": "stage", "name": "Stage", "transform": {"position": [0, 0, 12]}, "components": [{"type": "Stage"}]},
  {"id": "path", "name": "Path", "components": [{"type": "Spline", "fields": {"points": [[0, 0, 0], [0, 0, 20]]}}]},
  {"id": "player", "template": "templates/Player.json"}
]})";

// One complete run of the app on a private copy of the assets, done entirely in the constructor.
// The app is gone when the constructor returns; tests read only the captured log and the "game"
// part of the report.
struct HeadlessRun {
  gb::test::TempAssetRoot root;
  gb::LogCapture log;
  nlohmann::json game;

  HeadlessRun(const char* level, bool victory) {
    const fs::path assets = fs::path(root.path()) / "assets";
    // The copy must come before the two level files are written: without an overwrite option,
    // fs::copy fails on files that already exist.
    fs::copy(gb::test::SourcePath("assets"), assets, fs::copy_options::recursive);
    root.Write("assets/scenes/Level01.json", level);
    // Both levels get the same scene, so winning the first leads into another with the same
    // contents.
    root.Write("assets/scenes/Level02.json", level);
    fs::create_directories(fs::path(root.path()) / "data");

    RunOptions o;
    o.headless = true;
    o.assetsDir = assets.string();
    o.dataDir = (fs::path(root.path()) / "data").string();
    o.reportPath = (fs::path(root.path()) / "report.json").string();
    // 120 frames of 0.25 s are 30 s of game time, enough for several levels to begin, end and
    // continue without input.
    o.frames = 120;
    o.fixedDt = 0.25;
    o.autoBegin = true;
    o.autoFinish = AutoFinish{victory, 20};
    o.autoContinue = true;
    o.ads = gb::AdFillMode::None;

    App app(o);
    // An ASSERT cannot be used in a constructor, so a failed run still goes on to the report,
    // where parsing an empty or missing file throws.
    EXPECT_EQ(app.Run(), 0);
    std::ifstream in(o.reportPath);
    game = json::parse(std::string(std::istreambuf_iterator<char>(in), {}))["game"];
  }
};

TEST(LevelRun, ALevelWhoseControllerComesFirstFindsThePlayerPathAndStagesBuiltAfterIt) {
  HeadlessRun run(kWholeLevel, true);
  for (const char* missing : {"the level has no Player", "the level has no path", "the level has no Stage"})
    EXPECT_FALSE(run.log.Contains(missing)) << missing;
  // The count starts at 0 and a win adds one, so 2 means that the level was not only built but
  // also won twice.
  EXPECT_GE(run.game["level"].get<int>(), 2);
}

TEST(LevelRun, LevelsWithoutPlayerPathOrStageLogTheirDefectsAndTheFlowStillWinsLosesAndMovesOn) {
  for (bool victory : {true, false}) {
    SCOPED_TRACE(victory ? "won" : "lost");
    HeadlessRun run(kBareLevel, victory);
    const json& game = run.game;
    // Three activations mean that play went on after at least two endings, whether to the next
    // level or to the same one again.
    EXPECT_GE(game["levelActivations"].size(), 3u) << "level after level loads";
    if (victory) {
      EXPECT_GE(game["level"].get<int>(), 2) << "both bare levels were won";
    } else {
      EXPECT_EQ(game["level"], 0) << "the lost level is retried";
    }
    // Only endings of the expected kind are counted, so a run that ended the other way would fall
    // short.
    int ends = 0;
    for (const json& change : game["stateChanges"])
      if (change["state"] == (victory ? "LevelCompleted" : "LevelFailed")) ++ends;
    EXPECT_GE(ends, 2);
    for (const char* missing : {"the level has no Player", "the level has no path", "the level has no Stage"})
      EXPECT_TRUE(run.log.Contains(missing)) << missing;
  }
}

}  // namespace
}  // namespace gluebound
