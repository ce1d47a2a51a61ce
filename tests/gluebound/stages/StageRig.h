#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gluebound/enemies/Enemy.h"
#include "gluebound/player/Player.h"
#include "gluebound/stages/Stage.h"
#include "support/TestContext.h"

namespace gluebound::test {

/// A level's pieces made in code: a player, and stages whose enemies exist before the stage
/// wakes (as in a loaded scene, where a stage gathers what lies beneath it at creation).
struct StageRig {
  gb::test::TestContext ctx;
  Player* player = ctx.engine.CreateGameObject("Player")->AddComponent<Player>();

  /// A stage object at the origin with one enemy per position beneath it; the stage component
  /// is added last. `T` may be a test double derived from `Stage`.
  template <typename T = Stage>
  T* MakeStage(const std::string& name, const std::vector<glm::vec3>& enemyPositions) {
    gb::GameObject* object = ctx.engine.CreateGameObject(name);
    for (std::size_t i = 0; i < enemyPositions.size(); ++i) {
      gb::GameObject* enemy = ctx.engine.CreateGameObject(name + ".enemy" + std::to_string(i));
      enemy->transform().SetParent(&object->transform(), false);
      enemy->transform().SetPosition(enemyPositions[i]);
      enemy->AddComponent<Enemy>();
    }
    return object->AddComponent<T>();
  }

  static Enemy* EnemyOf(Stage& stage, std::size_t index) { return stage.Enemies().at(index); }

  void Frames(int count, double seconds = 1.0 / 60) {
    for (int i = 0; i < count; ++i) ctx.engine.Frame(seconds);
  }
};

}  // namespace gluebound::test
