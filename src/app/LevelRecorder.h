#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "gluebound/flow/GameState.h"
#include "gluebound/props/PropActions.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

class FrameTimings;
class GameModel;
class ItemModel;
class LevelController;
class Player;
class Tape;

/// Notes how each level played, for the run report and the console: won or lost, tapes created
/// and thrown, enemies bound and killed, enemy attacks that landed on the player and the player's
/// deaths, game time, frames, the frame CPU time while it ran, (where the program counts them)
/// how many of its frames allocated on the heap, the enemy tuning it began with and how its boss
/// fared.
/// A level is one stay in the Game state (a retry is a level of its own).
///
/// Add it after the boot scene is loaded, on an object kept across loads.
class LevelRecorder : public gb::Component {
public:
  struct Level {
    int level = 0;  ///< the game model's level counter
    std::string scene;
    bool finished = false;
    bool won = false;
    int tapesCreated = 0;
    int tapesThrown = 0;
    int enemies = 0;
    int enemiesBound = 0;
    int enemiesKilled = 0;
    int attacks = 0;       ///< enemy attacks that landed on the player
    int playerDeaths = 0;
    double seconds = 0;
    int frames = 0;
    int walkingFrames = 0;   ///< frames the player stepped along the path
    int fightingFrames = 0;  ///< frames the player stood at a stage
    double frameCpuMedianMs = 0;
    double frameCpuP99Ms = 0;
    double frameWallMedianMs = 0;
    double frameWallP99Ms = 0;
    int allocatingFrames = 0;  ///< frames that allocated on the heap (where allocations are counted)
    /// The remote enemy tuning as the level began: what was applied (or why the text was
    /// refused) and every enemy's binds and walking speed then, in scene order.
    nlohmann::json enemyTuning;
    /// The level's boss when it ended: leaps made, landing points, killed; null without one.
    nlohmann::json boss;
    /// The level's rescue when it ended: hazard, the bot's answer, whether the ad was watched,
    /// "saved" or "refused", snaps; null without one.
    nlohmann::json rescue;
    /// Per prop kind, how often its rule acted since the level before ended; kinds whose rule
    /// runs every frame, or only on another platform, count 1 when the level holds them.
    PropActions::Counts props;
    /// The start menu's wider-tape offer before the level: shown, a request went out, and the
    /// level's tapes made thicker.
    bool extraWidthOffered = false;
    bool extraWidthTaken = false;
    bool extraWidthRewarded = false;
    // Coins: reaching the counter before the finish and after it (still flying when it came);
    // where the victory screen's count-up ended; paid by the finish; paid by the multiplied reward.
    int coinsCollected = 0;
    int coinsLate = 0;
    int coinsShown = 0;
    int coinsCredited = 0;
    int coinsReward = 0;
    // The victory screen's unlock track: the item it advanced and its progress before and after.
    std::string unlockItem;
    int unlockFrom = 0;
    int unlockTo = 0;
  };

  /// The run's frame timings in main-thread CPU time and in wall time (not owned; set before the
  /// first level ends).
  const FrameTimings* timings = nullptr;
  const FrameTimings* wallTimings = nullptr;
  /// Each frame's heap allocations on the main thread, in the same frames (not owned).
  const FrameTimings* allocations = nullptr;
  /// What the bot answered the last rescue offer; unset or empty: "none".
  std::function<std::string()> rescueAnswer;
  /// Print each finished level as one line of the log.
  bool announce = false;

  const std::vector<Level>& levels() const { return _levels; }
  int finishedLevels() const { return _finished; }
  int wonLevels() const { return _won; }
  /// Won levels counted when the start menu was last reached: the level after them is loaded.
  int wonLevelsAtStartMenu() const { return _wonAtStartMenu; }
  /// A level is being played (its entry is the last of `levels()`).
  bool playing() const { return _inLevel; }
  nlohmann::json ToJson() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void OnStateChanged();
  void BeginLevel();
  void EndLevel(bool won);
  void RecordTuning(Level& level) const;
  /// The end screens are done with the level (the next load began): its reward and unlock.
  void CloseLevel();
  void OnLevelMoneyChanged();
  /// The prop kinds of the loaded level that act every frame (or on another platform only).
  void RecordPresentProps(Level& level) const;

  GameModel* _model = nullptr;
  gb::ScopedSubscription<> _stateSubscription;
  gb::ScopedSubscription<Tape*> _throwSubscription;
  gb::ScopedSubscription<> _hitSubscription;
  gb::Ref<Player> _player;
  gb::Ref<LevelController> _controller;
  std::vector<Level> _levels;
  bool _inLevel = false;
  int _finished = 0;
  int _won = 0;
  int _wonAtStartMenu = 0;
  bool _closing = false;  // the last level ended and its end screens still run
  int _moneyAtStart = 0;
  int _moneyAtFinish = 0;
  gb::ScopedSubscription<int> _levelMoneySubscription;
  ItemModel* _trackItem = nullptr;  // catalogue items live for the whole run
  int _startFrame = 0;
  double _startTime = 0;
  std::size_t _firstTiming = 0;
  PropActions::Counts _propsBefore;  // prop actions when the level before ended
  glm::vec3 _lastPlayerPosition{0.0f};
};

}  // namespace gluebound
