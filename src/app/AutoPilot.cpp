#include "app/AutoPilot.h"

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "platform/core/Engine.h"

namespace gluebound {

namespace {

// Game time adds up frame times in double; sixty frames of 1/60 s may fall a hair short of 1 s.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void AutoPilot::OnStateChanged() {
  // Every entry counts, also into the same state again: a retried level is a new Game.
  _state = _model->State;
  _stateFrame = engine().time().frameCount;
  _stateTime = engine().time().time;
  _actedOnState = false;
}

void AutoPilot::Awake() {
  // The drivers join a booted game: the controller and its model exist by now.
  _controller = engine().FindObjectOfType<GameController>();
  const GameController* controller = _controller.Get();
  _model = controller ? controller->GameModel() : nullptr;
  if (!_model) return;
  gb::Ref<AutoPilot> self(this);
  _subscription = _model->StateChangedEvent.SubscribeScoped([self] {
    if (self) self->OnStateChanged();
  });
  OnStateChanged();
}

void AutoPilot::Update() {
  GameController* controller = _controller.Get();
  if (!controller || !_model) return;
  // A call may lead straight into a state with a driver of its own (begin, then a finish after
  // 0 frames); that one is due in the same frame.
  if (Step(*controller)) Step(*controller);
}

bool AutoPilot::Step(GameController& controller) {
  if (_actedOnState) return false;
  switch (_state) {
    case GameState::StartMenu:
      if (!settings.begin) return false;
      _actedOnState = true;
      controller.BeginGame();
      return true;
    case GameState::Game:
      if (!settings.finish || engine().time().frameCount - _stateFrame < settings.finish->frames)
        return false;
      _actedOnState = true;
      controller.FinishLevel(settings.finish->victory, 1);
      return true;
    case GameState::LevelCompleted:
    case GameState::LevelFailed:
      if (!settings.continueAfterEnd ||
          engine().time().time - _stateTime < kContinueDelaySeconds - kTimeSlack)
        return false;
      _actedOnState = true;
      if (_state == GameState::LevelCompleted)
        controller.NextLevel(true);
      else
        controller.RestartLevel(true);
      return true;
    default:
      return false;
  }
}

bool AutoPilot::WaitsForPlayer() {
  const GameController* controller = _controller.Get();
  if (!controller || !_model) return true;
  if (controller->IsFlowPending()) return false;
  switch (_state) {
    case GameState::Loading:
      return false;
    // The bot taps through the screens as it plays the levels.
    case GameState::StartMenu:
      return !settings.begin && !settings.levelsPlayed;
    case GameState::Game:
      return !settings.finish && !settings.levelsPlayed;
    case GameState::LevelCompleted:
    case GameState::LevelFailed:
    case GameState::ItemUnlocked:
      return !settings.continueAfterEnd && !settings.levelsPlayed;
    // Only the bot shops (from level index 8) and closes the shop again.
    case GameState::Shop:
      return !settings.levelsPlayed;
    default:
      return true;
  }
}

void AutoPilot::OnDestroy() {
  _subscription.Reset();
  _model = nullptr;
}

}  // namespace gluebound
