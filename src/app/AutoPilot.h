#pragma once

#include <optional>

#include "app/RunOptions.h"
#include "gluebound/flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

class GameController;
class GameModel;

/// What the development drivers do; all off: the game waits for a player as it would.
struct AutoPilotSettings {
  bool begin = false;                ///< `--auto-begin`
  std::optional<AutoFinish> finish;  ///< `--auto-finish`
  bool continueAfterEnd = false;     ///< `--auto-continue`
  bool levelsPlayed = false;         ///< `--autoplay`: the bot plays the levels and their screens
};

/// Development shortcuts past the start panel, the play and the end screens, through the same game
/// controller calls those make:
///
/// - begin: `BeginGame()` in the first frame that sees the state StartMenu (the frame after the
///   one whose end reached it);
/// - finish: `FinishLevel(victory, 1)` `frames` frames after the frame in which the state became
///   Game, once per level;
/// - continue: one second (game time) after the state became LevelCompleted or LevelFailed,
///   `NextLevel(true)` or `RestartLevel(true)`, as the victory screen's claim and the lose
///   screen's retry do.
///
/// Lives on an object of its own kept across loads, added once the boot scene is up; finds the
/// game controller by type at creation.
class AutoPilot : public gb::Component {
public:
  AutoPilotSettings settings;

  /// Seconds between an end state and the continue call.
  static constexpr double kContinueDelaySeconds = 1.0;

  /// Nothing will move the game on by itself: there is no game controller, no load or finish is
  /// under way, and the state is one that no enabled driver acts on (StartMenu without begin or
  /// the bot, Game without finish or the bot, the end states without continue or the bot, and every
  /// other resting state). A headless run without `--frames` stops there.
  bool WaitsForPlayer();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void OnStateChanged();
  /// Makes the call the current state asks for, if any is due; true when it made one.
  bool Step(GameController& controller);

  gb::Ref<GameController> _controller;
  GameModel* _model = nullptr;
  gb::ScopedSubscription<> _subscription;
  GameState _state = GameState::Unknown;
  int _stateFrame = 0;         // frame in which `_state` was entered
  double _stateTime = 0;       // game time of that frame
  bool _actedOnState = false;  // the driver for `_state` already made its call
};

}  // namespace gluebound
