#pragma once

#include <set>
#include <string>
#include <vector>

#include "gluebound/framework/levels/SceneWrapper.h"
#include "platform/core/Component.h"

namespace gb {
class Engine;
class Scene;
}  // namespace gb

namespace gluebound::test {

/// The one object of a fake-built scene. At `Awake` it notes which other scenes' markers are
/// alive, so a test sees whether an old level was still around when a new one woke.
class SceneMarker : public gb::Component {
public:
  std::string scene;  ///< stem of the scene it belongs to
  std::vector<std::string> othersAtAwake;

  void Awake() override;
};

/// A build list of "scenes/Boot.json", "scenes/Reserved.json" and `levelCount` level scenes
/// "scenes/Level01.json" ... (build indexes 2 ...), built without files: each scene gets one
/// object named after its stem, with a SceneMarker except in the boot scene. Installed on the
/// engine at construction.
class FakeLevelBuild {
public:
  explicit FakeLevelBuild(gb::Engine& engine, int levelCount = 10);

  /// Stems whose build fails (the scene stays empty and the load reports failure).
  std::set<std::string> failing;
  /// Stems in the order they were built.
  std::vector<std::string> built;

  /// Loads the boot scene at once, as the executable does.
  gb::Scene& LoadBoot();
  /// One entry per level scene, in build order (entry i loads build index i + 2, `order` i,
  /// scene "Level0<i+1>"); the last `cycleCount` entries cycle.
  std::vector<SceneWrapper> LevelList(int cycleCount) const;
  /// Stems of the loaded scenes, in load order.
  std::vector<std::string> LoadedScenes() const;

private:
  gb::Engine& _engine;
  int _levelCount;
};

}  // namespace gluebound::test
