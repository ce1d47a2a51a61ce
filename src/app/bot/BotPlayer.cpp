#include "app/bot/BotPlayer.h"

#include <limits>

#include "app/bot/ThrowAim.h"
#include "gluebound/enemies/Enemy.h"
#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace gluebound::bot {

namespace {
constexpr float kSettledMove = 0.01f;      // world units per frame
constexpr float kSettledTurnCos = 0.99999f;  // about 0.5 degrees per frame
constexpr float kScreenMargin = 40.0f;     // pixels
}  // namespace

glm::vec3 AimPoint(const Enemy& enemy) {
  if (const auto* body = enemy.gameObject().GetComponentInChildren<gb::SkinnedMeshRenderer>())
    return body->bounds().center();
  return enemy.transform().position() + glm::vec3(0, 1, 0);
}

void BotPlayer::Awake() { _controller = engine().FindObjectOfType<GameController>(); }

bool BotPlayer::Playing() const {
  const GameController* controller = _controller.Get();
  const GameModel* model = controller ? controller->GameModel() : nullptr;
  return model && model->State == GameState::Game;
}

bool BotPlayer::ViewSettled(const gb::Camera& camera) {
  const glm::vec3 position = camera.transform().position();
  const glm::quat rotation = camera.transform().rotation();
  const bool settled = glm::distance(position, _lastViewPosition) < kSettledMove &&
                       glm::abs(glm::dot(rotation, _lastViewRotation)) > kSettledTurnCos;
  _lastViewPosition = position;
  _lastViewRotation = rotation;
  return settled;
}

Enemy* BotPlayer::PickTarget(const gb::Camera& camera) const {
  Enemy* best = nullptr;
  float bestDistance = kReach;
  for (Enemy* enemy : engine().FindObjectsOfType<Enemy>()) {
    if (enemy->IsKilled()) continue;
    const glm::vec3 point = AimPoint(*enemy);
    if (!OnScreen(camera, point, kScreenMargin)) continue;
    const float distance = glm::distance(point, camera.transform().position());
    if (distance < bestDistance) {
      best = enemy;
      bestDistance = distance;
    }
  }
  return best;
}

void BotPlayer::StartThrow(const gb::Camera& camera, Enemy& target, int nextFrame) {
  const ThrowGesture gesture = AimAt(camera, AimPoint(target), kTapeWidth, kPointerDepth);
  _target = &target;
  _press = gesture.press;
  _lastPointer = gesture.press;
  input->Press(nextFrame, gesture.press);
  _phase = Phase::Dragging;
  _phaseFrames = 0;
}

void BotPlayer::Drag(const gb::Camera& camera, int nextFrame) {
  ++_phaseFrames;
  if (_phaseFrames > kDragFrames) {
    input->Release(nextFrame);
    ++_throws;
    _phase = Phase::Resting;
    _phaseFrames = 0;
    return;
  }
  // Keep aiming at where the target is now; a target that died mid-drag is thrown at where it was.
  glm::vec2 end = _lastPointer;
  if (const Enemy* target = _target.Get(); target && !target->IsKilled()) end = DragEndFor(camera, _press, AimPoint(*target));
  const float t = static_cast<float>(_phaseFrames) / static_cast<float>(kDragFrames);
  _lastPointer = end;
  input->Move(nextFrame, glm::mix(_press, end, t));
}

void BotPlayer::LateUpdate() {
  if (!input) return;
  const int nextFrame = engine().time().frameCount + 1;
  gb::Camera* camera = gb::Camera::main(engine());
  if (!Playing() || !camera) {
    // A gesture cut short by the end of the level or a load: lift the finger.
    if (_phase == Phase::Dragging) input->Release(nextFrame);
    _phase = Phase::Watching;
    return;
  }
  const bool settled = ViewSettled(*camera);
  switch (_phase) {
    case Phase::Dragging:
      Drag(*camera, nextFrame);
      return;
    case Phase::Resting:
      if (++_phaseFrames >= kRestFrames) _phase = Phase::Watching;
      return;
    case Phase::Watching:
      if (!settled) return;
      if (Enemy* target = PickTarget(*camera)) StartThrow(*camera, *target, nextFrame);
      return;
  }
}

}  // namespace gluebound::bot
