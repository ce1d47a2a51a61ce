#include "app/bot/BotPlayer.h"

#include <limits>

#include "app/bot/RescueBot.h"
#include "app/bot/ScreenBot.h"
#include "app/bot/ThrowAim.h"
#include "gluebound/enemies/Enemy.h"
#include "gluebound/enemies/EnemyBoss.h"
#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/level/LevelController.h"
#include "gluebound/player/Player.h"
#include "gluebound/stages/Stage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace gluebound::bot {

using gluebound::AimedTape;
using gluebound::AimThrowAt;
using gluebound::PointerGesture;

namespace {
constexpr float kSettledMove = 0.01f;      // world units per frame
// The dot product of two unit quaternions is the cosine of half the angle between them:
// acos(0.99999) is about 0.26 degrees, so the full turn is about 0.5.
constexpr float kSettledTurnCos = 0.99999f;  // about 0.5 degrees per frame
constexpr float kScreenMargin = 40.0f;     // pixels

// In front of the camera and inside the screen, `margin` pixels clear of its edges.
bool OnScreen(const gb::Camera& camera, const glm::vec3& point, float margin) {
  const glm::vec3 screen = camera.WorldToScreenPoint(point);
  const glm::vec2 size = camera.pixelSize();
  return screen.z > camera.nearClipPlane && screen.x >= margin && screen.y >= margin && screen.x <= size.x - margin &&
         screen.y <= size.y - margin;
}
}  // namespace

glm::vec3 AimPoint(const Enemy& enemy) {
  // The bounds' center follows the rendered body; without a skinned mesh, a point one unit above
  // the enemy's origin stands in.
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
  // The absolute value is needed because q and -q are the same rotation, and their dot product is
  // near -1.
  const bool settled = glm::distance(position, _lastViewPosition) < kSettledMove &&
                       glm::abs(glm::dot(rotation, _lastViewRotation)) > kSettledTurnCos;
  _lastViewPosition = position;
  _lastViewRotation = rotation;
  return settled;
}

Enemy* BotPlayer::PickTarget(const gb::Camera& camera) const {
  // The boss's minions first: a boss bound now leaps away and the player follows it, leaving
  // whoever still stands behind.
  Enemy* best[2] = {nullptr, nullptr};
  float bestDistance[2] = {kReach, kReach};
  engine().ForEachObjectOfType<Enemy>([&](Enemy& enemy) {
    if (enemy.IsKilled()) return;
    const int kind = dynamic_cast<const EnemyBoss*>(&enemy) ? 1 : 0;
    const glm::vec3 point = AimPoint(enemy);
    if (!OnScreen(camera, point, kScreenMargin)) return;
    const float distance = glm::distance(point, camera.transform().position());
    if (distance < bestDistance[kind]) {
      best[kind] = &enemy;
      bestDistance[kind] = distance;
    }
  });
  return best[0] ? best[0] : best[1];
}

glm::vec3 BotPlayer::AimAtPart(const Enemy& enemy) {
  // Something in the way (a body lying over a crate, a wall's corner) can take every tape aimed
  // at the middle; after kFruitlessThrows that bound nothing more, try the head, then either side.
  if (_aimedAt.Get() != &enemy || enemy.boundCount() > _aimedAtBounds) _fruitlessThrows = 0;
  else ++_fruitlessThrows;
  _aimedAt = const_cast<Enemy*>(&enemy);
  _aimedAtBounds = enemy.boundCount();
  const glm::vec3 middle = AimPoint(enemy);
  if (_fruitlessThrows < kFruitlessThrows) return middle;
  const auto* body = enemy.gameObject().GetComponentInChildren<gb::SkinnedMeshRenderer>();
  const glm::vec3 half = body ? body->bounds().size() * 0.35f : glm::vec3(0.25f, 0.5f, 0.25f);
  switch ((_fruitlessThrows / kFruitlessThrows) % 4) {
    case 1: return middle + glm::vec3(0, half.y, 0);
    case 2: return middle - glm::vec3(half.x, 0, 0);
    case 3: return middle + glm::vec3(half.x, 0, 0);
    default: return middle;
  }
}

bool BotPlayer::NoFightHere() const {
  const Player* player = engine().FindObjectOfType<Player>();
  if (!player) return false;
  if (player->state() == Player::State::PendingMove) return true;
  const Stage* stage = player->currentStage();
  return player->state() == Player::State::Stage && stage && stage->Enemies().empty();
}

bool BotPlayer::BossLeaping() const {
  bool leaping = false;
  engine().ForEachObjectOfType<EnemyBoss>([&](const EnemyBoss& boss) { leaping = leaping || boss.runAwayInProcess(); });
  return leaping;
}

void BotPlayer::StartThrow(const gb::Camera& camera, const glm::vec3& target, int nextFrame) {
  AimedTape tape;
  tape.length = kTapeLength;
  if (const LevelController* level = engine().FindObjectOfType<LevelController>()) tape.visualTapeDepth = level->visualTapeDepth;
  const PointerGesture gesture = AimThrowAt(camera, target, tape);
  _press = gesture.press;
  _dragEnd = gesture.release;
  input->Press(nextFrame, gesture.press);
  _phase = Phase::Dragging;
  _phaseFrames = 0;
}

void BotPlayer::Drag(int nextFrame) {
  ++_phaseFrames;
  if (_phaseFrames > kDragFrames) {
    input->Release(nextFrame);
    ++_throws;
    _phase = Phase::Resting;
    _phaseFrames = 0;
    _releasedAt = engine().time().time;
    return;
  }
  // A finger's drag: eased out over a few frames, then held still for the release.
  const float t = static_cast<float>(_phaseFrames) / static_cast<float>(kDragFrames);
  input->Move(nextFrame, glm::mix(_press, _dragEnd, glm::min(1.0f, 1.5f * t)));
}

void BotPlayer::LateUpdate() {
  if (!input) return;
  const int nextFrame = engine().time().frameCount + 1;
  gb::Camera* camera = gb::Camera::main(engine());
  if (!Playing() || !camera) {
    // A gesture cut short by the end of the level or a load: lift the finger.
    if (_phase == Phase::Dragging) input->Release(nextFrame);
    _phase = Phase::Watching;
    if (_givingUp) _lostOnPurpose = true;
    _givingUp = false;
    return;
  }
  if (loseLevel && !_lostOnPurpose && !_givingUp && _controller->GameModel()->Level == *loseLevel) {
    for (const Enemy* enemy : engine().FindObjectsOfType<Enemy>())
      if (enemy->boundCount() > 0) _givingUp = true;
  }
  const bool settled = ViewSettled(*camera);
  switch (_phase) {
    case Phase::Dragging:
      Drag(nextFrame);
      return;
    case Phase::Resting:
      // Game seconds, so that a slowed or paused game does not hurry the hand. Half a frame
      // early rather than a frame late when the sum of frame times misses the pace by a hair.
      if (engine().time().time - _releasedAt >= pace - 0.5 * engine().time().deltaTime) _phase = Phase::Watching;
      return;
    case Phase::Watching:
      // A leaping boss sheds every tape: hold fire until it has landed and the player, walking
      // after it, has stopped again.
      if (!settled || _givingUp || BossLeaping()) return;
      // A screen over the level (the gun offer) is answered first, as a player would.
      if (!SeenButtons(engine()).empty()) return;
      // An agreed rescue: its hazard before anything else.
      if (rescue)
        if (const std::optional<glm::vec3> hazard = rescue->AimPoint(*camera)) {
          StartThrow(*camera, *hazard, nextFrame);
          return;
        }
      // The stage is cleared and the player is about to walk on, or it stopped for something
      // other than a fight (a gun offer): the next stage's enemies, in reach from here, are left
      // until the player stands before them.
      if (NoFightHere()) return;
      if (Enemy* target = PickTarget(*camera)) StartThrow(*camera, AimAtPart(*target), nextFrame);
      return;
  }
}

}  // namespace gluebound::bot
