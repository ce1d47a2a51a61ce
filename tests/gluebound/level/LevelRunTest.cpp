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

TEST(LevelRun, LevelsWithoutPlayerPathOrStageLogTheirDefectsAndTheFlowStillWinsLosesAndMovesOn) {
  for (bool victory : {true, false}) {
    SCOPED_TRACE(victory ? "won" : "lost");
    gb::test::TempAssetRoot root;
    const fs::path assets = fs::path(root.path()) / "assets";
    fs::copy(std::string(GLUEBOUND_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
    root.Write("assets/scenes/Level01.json", kBareLevel);
    root.Write("assets/scenes/Level02.json", kBareLevel);
    fs::create_directories(fs::path(root.path()) / "data");

    RunOptions o;
    o.headless = true;
    o.assetsDir = assets.string();
    o.dataDir = (fs::path(root.path()) / "data").string();
    o.reportPath = (fs::path(root.path()) / "report.json").string();
    o.frames = 120;
    o.fixedDt = 0.25;
    o.autoBegin = true;
    o.autoFinish = AutoFinish{victory, 20};
    o.autoContinue = true;
    o.ads = gb::AdFillMode::None;

    gb::LogCapture log;
    App app(o);
    EXPECT_EQ(app.Run(), 0);
    std::ifstream in(o.reportPath);
    const json report = json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    const json& game = report["game"];

    EXPECT_GE(game["levelActivations"].size(), 3u) << "level after level loads";
    if (victory) {
      EXPECT_GE(game["level"].get<int>(), 2) << "both bare levels were won";
    } else {
      EXPECT_EQ(game["level"], 0) << "the lost level is retried";
    }
    int ends = 0;
    for (const json& change : game["stateChanges"])
      if (change["state"] == (victory ? "LevelCompleted" : "LevelFailed")) ++ends;
    EXPECT_GE(ends, 2);
    for (const char* missing : {"the level has no Player", "the level has no path", "the level has no Stage"})
      EXPECT_TRUE(log.Contains(missing)) << missing;
  }
}

}  // namespace
}  // namespace gluebound
