#pragma once

#include <typeindex>
#include <unordered_map>

#include "gluebound/console/SelectorList.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace gluebound {

class Enemy;

/// The game's console commands: visual tweaks for recording footage, ad and interface switches,
/// level jumps. Lives on the console's object; gives every enemy a `ConsoleEnemy` as it appears
/// and applies the hide mark of HUD views.
class GameCommands : public gb::Component {
public:
  /// What "Red enemy" paints.
  static constexpr gb::Color RED_COLOR{1.0f, 0.236944f, 0.1462264f, 1.0f};

  float enemySize = 1.0f;
  /// Every enemy is made red as it starts (`ConsoleEnemy`).
  bool redEnemy = false;
  /// Cleared by "Hide UI": views with the hide mark stay hidden.
  bool uiEnabled = true;
  int selectedLevel = 0;

  void CMD_CHROMAKEY();
  void CMD_RED_ENEMY();
  void CMD_DISABLE_ADS();
  void CMD_HIDE_UIi();
  void CMD_RESET_LEVEL();
  void CMD_UNLOCK_ALL();
  /// Wins the level, only while one is played (state Game).
  void CMD_FINISH_LEVEL();
  float GetEnemySize() const { return enemySize; }
  void SetEnemySize(float v);
  /// The position of the loader's current level in its list, -1 when none.
  int GetSelectedLevel() const;
  /// Loads the level entry of build index `ix`; an index no entry of the list loads is refused.
  void SetSelectedLevel(int ix);
  /// (scene, build index) per entry of the loader's level list, in list order.
  SelectorList<int> GetLevelValues() const;

  /// Paints `enemy` red: its skinned renderer's and every mesh renderer's material below it lose
  /// "_MainTex" and "_SecondTex" and take RED_COLOR as "_Color". An enemy without a skinned
  /// renderer has that step skipped, logged.
  static void MakeRed(Enemy& enemy);

  void Update() override;

private:
  void GiveNewEnemiesTheirConsolePart();
  void ApplyHideMark();

  std::unordered_map<std::type_index, bool> _hidableTypes;
};

}  // namespace gluebound
