#include "gluebound/player/Player.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Player>("Player");
}  // namespace

void Player::BeginStage(Stage* stage) {
  _currentStage = stage;
  SetState(State::Stage);
}

void Player::BeginMove() { SetState(State::PendingMove); }

void Player::Complete() { SetState(State::Complete); }

void Player::Hit() { SetState(State::Dead); }

void Player::OnUseTape(float) {}

void Player::OnTapeThrow() {}

void Player::SetState(State next) {
  if (_state == State::Dead || next == _state) return;
  _state = next;
  if (_state == State::Dead) OnDeadEvent.Raise();
}

}  // namespace gluebound
