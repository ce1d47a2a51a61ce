// The shipped level scenes hold what a level needs to be played: a level that lost its controller,
// its player or a stage's trigger still loads, and only fails once someone plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "support/TestPaths.h"

namespace gluebound {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = fs::path(gb::test::SourceDir()) / "assets";

json ReadSceneJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

bool HasComponent(const json& object, const std::string& type) {
  if (!object.contains("components")) return false;
  for (const json& c : object["components"])
    if (c.value("type", "") == type) return true;
  return false;
}

// An object is a player or an enemy when it is an instance of that template or carries the
// component itself.
bool Is(const json& object, const std::string& type, const std::string& templatePath) {
  return object.value("template", "") == templatePath || HasComponent(object, type);
}

// An enemy: an instance of the enemy template or one of its variants, or an object with an
// enemy component.
bool IsEnemy(const json& object) {
  for (const char* path : {"templates/Enemy.json", "templates/Boss.json", "templates/TutorialEnemy.json"})
    if (object.value("template", "") == path) return true;
  return HasComponent(object, "Enemy") || HasComponent(object, "EnemyBoss");
}

// The scene files the build list names as levels.
std::vector<std::string> LevelScenes() {
  json build = ReadSceneJson(kAssets / "build.json");
  std::vector<std::string> scenes;
  if (!build.is_object()) return scenes;
  const int first = build["levelScenes"]["first"], last = build["levelScenes"]["last"];
  for (int i = first; i <= last; ++i) scenes.push_back(build["scenes"][static_cast<std::size_t>(i)]);
  return scenes;
}

TEST(LevelScenes, EachHasOneControllerPlayerPathAndEnemyTuningAndStagesWithATriggerAndEnemies) {
  const std::vector<std::string> scenes = LevelScenes();
  ASSERT_GE(scenes.size(), 8u) << "the build list names its level scenes";
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    json file = ReadSceneJson(kAssets / scene);
    ASSERT_TRUE(file.is_object() && file.contains("objects"));
    const json& objects = file["objects"];

    int controllers = 0, players = 0, paths = 0, tunings = 0;
    std::map<std::string, std::string> parentOf;
    std::vector<std::string> stages;
    for (const json& o : objects) {
      const std::string id = o["id"];
      parentOf[id] = o.value("parent", "");
      controllers += HasComponent(o, "LevelController");
      tunings += HasComponent(o, "ABEnemyTest");
      players += Is(o, "Player", "templates/Player.json");
      if (HasComponent(o, "WalkableSpline")) {
        ++paths;
        EXPECT_TRUE(HasComponent(o, "Spline")) << "the walkable path '" << id << "' has no spline beside it";
      }
      for (const char* kind : {"Stage", "StageBoss", "TutorialStep2Stage"})
        if (HasComponent(o, kind)) stages.push_back(id);
    }
    EXPECT_EQ(controllers, 1);
    EXPECT_EQ(tunings, 1) << "every level takes the remote enemy tuning";
    EXPECT_EQ(players, 1);
    EXPECT_EQ(paths, 1);
    EXPECT_GE(stages.size(), 1u);

    auto isBeneath = [&](std::string id, const std::string& ancestor) {
      // Parents end at a root in a file that loads; the bound keeps a broken file from looping.
      for (std::size_t steps = 0; steps < parentOf.size() && !id.empty(); ++steps) {
        id = parentOf[id];
        if (id == ancestor) return true;
      }
      return false;
    };
    for (const std::string& stage : stages) {
      int triggers = 0, enemies = 0;
      for (const json& o : objects) {
        if (!isBeneath(o["id"], stage)) continue;
        triggers += HasComponent(o, "StageTrigger");
        enemies += IsEnemy(o);
      }
      // A boss stage away from its boss fights the boss it names.
      for (const json& o : objects)
        if (o["id"] == stage && o["components"][0].contains("fields") && o["components"][0]["fields"].contains("Boss"))
          ++enemies;
      EXPECT_EQ(triggers, 1) << "stage '" << stage << "' begins when the player crosses its one trigger";
      EXPECT_GE(enemies, 1) << "stage '" << stage << "' has no enemy";
    }
  }
}

}  // namespace
}  // namespace gluebound
