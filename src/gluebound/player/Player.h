#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gluebound {

class Stage;

/// The character that walks the level's path, fights each stage and dies when an attack lands.
/// So far only what the level controller, the stages and the enemies call. Registered as "Player".
class Player : public gb::Component {
public:
  enum class State { None = 0, Move = 1, PendingMove = 2, Stage = 3, Dead = 4, Complete = 5 };

  /// Raised once, when the player dies.
  gb::Event<> OnDeadEvent;

  State state() const { return _state; }
  bool IsDead() const { return _state == State::Dead; }
  Stage* currentStage() const { return _currentStage; }

  /// A stage began: stop and fight it.
  void BeginStage(Stage* stage);
  /// The stage is cleared and others remain: walk on after a short wait.
  void BeginMove();
  /// The last stage is cleared.
  void Complete();
  /// An enemy's attack landed.
  void Hit();
  /// Every drag frame, with the previous tape length minus the new one.
  void OnUseTape(float usedDistance);
  /// After each throw.
  void OnTapeThrow();

private:
  void SetState(State next);

  State _state = State::Move;
  Stage* _currentStage = nullptr;
};

}  // namespace gluebound
