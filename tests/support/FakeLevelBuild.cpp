/*
 * Gives an engine a made-up build list and a builder callback, so tests load levels without scene
 * files. Each load that is not refused logs its stem and creates one object, which outside the
 * boot scene carries a marker. The callback captures `this`, so the build object must stay in
 * place while scenes can still load.
 */
#include "FakeLevelBuild.h"


#include "platform/core/Engine.h"

namespace gluebound::test {

namespace {

// Pads to two digits: 0 gives "Level01", 9 gives "Level10".
std::string LevelName(int i) {
  std::string number = std::to_string(i + 1);
  return "Level" + std::string(number.size() < 2 ? 1 : 0, '0') + number;
}

}  // namespace

void SceneMarker::Awake() {
  for (SceneMarker* other : engine().FindObjectsOfType<SceneMarker>(true))
    if (other != this) othersAtAwake.push_back(other->scene);
}

FakeLevelBuild::FakeLevelBuild(gb::Engine& engine, int levelCount)
    : _engine(engine), _levelCount(levelCount) {
  std::vector<std::string> paths{"scenes/Boot.json", "scenes/Reserved.json"};
  for (int i = 0; i < levelCount; ++i) paths.push_back("scenes/" + LevelName(i) + ".json");
  const int firstLevel = static_cast<int>(paths.size()) - levelCount;
  // With 10 levels, the two scenes in front make the level range 2 to 11.
  engine.scenes().SetBuildList({std::move(paths), firstLevel, firstLevel + levelCount - 1});
  engine.scenes().SetBuilder(
      [this](gb::Engine& e, gb::Scene& scene, const std::string& path, std::string& error) {
        const std::string& stem = scene.name();
        // Refused before anything is logged or created, so `built` lists only scenes that were
        // really built.
        if (failing.contains(stem)) {
          error = path + ": refused by the test";
          return false;
        }
        built.push_back(stem);
        gb::GameObject* root = e.CreateGameObject(stem, &scene);
        if (stem == "Boot") return true;
        // The marker knows its scene before it wakes.
        root->SetActive(false);
        root->AddComponent<SceneMarker>()->scene = stem;
        root->SetActive(true);
        return true;
      });
}

gb::Scene& FakeLevelBuild::LoadBoot() {
  return *_engine.scenes().LoadScene(0);
}

std::vector<SceneWrapper> FakeLevelBuild::LevelList(int cycleCount) const {
  std::vector<SceneWrapper> list;
  for (int i = 0; i < _levelCount; ++i) {
    SceneWrapper w;
    w.scene = LevelName(i);
    w.ix = i + 2;
    w.order = i;
    // With 10 levels and a `cycleCount` of 3, entries 7 to 9 cycle.
    w.cycle = i >= _levelCount - cycleCount;
    list.push_back(w);
  }
  return list;
}

std::vector<std::string> FakeLevelBuild::LoadedScenes() const {
  std::vector<std::string> names;
  for (gb::Scene* s : _engine.scenes().LoadedScenes()) names.push_back(s->name());
  return names;
}

}  // namespace gluebound::test
