#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Camera;
class ScriptedInputSource;
}  // namespace gb

namespace gluebound {

class Enemy;
class GameController;

namespace bot {

class RescueBot;

/// Plays the levels like a finger on the glass: it looks at what a player sees (the main camera,
/// where the living enemies stand on the screen) and acts only through the pointer, by adding
/// press, move and release actions for the next frame to the scripted source the platform reads.
///
/// Once the view has come to rest (the player stopped for a fight), it picks the nearest living
/// enemy on the screen (a boss last, and none while a boss leaps) and drags a tape flat across it
/// (`AimThrowAt`): press left of it, drag right over a few frames, release, wait `pace` game
/// seconds, again. The screens around the play are the ScreenBot's.
///
/// Lives on the development object kept across loads; `input` must outlive it.
class BotPlayer : public gb::Component {
public:
  gb::ScriptedInputSource* input = nullptr;
  /// Game seconds it rests between one throw's release and the next press (`--autoplay-pace`).
  double pace = kDefaultPace;
  /// `--autoplay-lose`: on its first try of this level index the bot stops throwing once an enemy
  /// is bound, and the enemies win.
  std::optional<int> loseLevel;
  /// The hand on rescue stages: while it names a point of a hazard to stop, the bot throws there
  /// before any enemy. May be null.
  RescueBot* rescue = nullptr;

  /// Length of tape it drags out (world units).
  static constexpr float kTapeLength = 1.2f;
  /// Frames from the press to the end of the drag.
  static constexpr int kDragFrames = 6;
  /// Game seconds from a release to the next press, unless `pace` says otherwise: a third of a
  /// second, 20 frames at the game's 60 frames a second.
  static constexpr double kDefaultPace = 20.0 / 60.0;
  /// Enemies further than this from the camera are left for later: those of the stage the player
  /// stands at (5 to 8 m ahead of it, 10 to 14 m from the camera) and a boss that has landed are
  /// within it, the next stage's (8 m or more on) are not.
  static constexpr float kReach = 17.0f;

  void Awake() override;
  void LateUpdate() override;

  int throws() const { return _throws; }

private:
  enum class Phase { Watching, Dragging, Resting };

  bool Playing() const;
  /// The view moved less than a resting hand would notice since the last frame.
  bool ViewSettled(const gb::Camera& camera);
  /// The nearest living enemy on the screen within reach, a boss only when no other is.
  Enemy* PickTarget(const gb::Camera& camera) const;
  bool BossLeaping() const;
  /// The player's stage is cleared and it waits to walk on, or it stands at a stage without
  /// enemies.
  bool NoFightHere() const;
  void StartThrow(const gb::Camera& camera, const glm::vec3& target, int nextFrame);
  /// Where to aim at `enemy` now: its middle, or another part after throws that bound nothing.
  glm::vec3 AimAtPart(const Enemy& enemy);
  static constexpr int kFruitlessThrows = 6;
  void Drag(int nextFrame);

  gb::Ref<GameController> _controller;
  Phase _phase = Phase::Watching;
  glm::vec2 _press{0.0f};
  glm::vec2 _dragEnd{0.0f};
  int _phaseFrames = 0;
  double _releasedAt = 0;
  int _throws = 0;
  bool _lostOnPurpose = false;  // the level of `loseLevel` has been given up once
  bool _givingUp = false;       // this try of it: no more throws
  glm::vec3 _lastViewPosition{0.0f};
  glm::quat _lastViewRotation{1, 0, 0, 0};
  // Throws at one enemy that bound it no further: after a few, a player aims at another part.
  gb::Ref<Enemy> _aimedAt;
  int _aimedAtBounds = 0;
  int _fruitlessThrows = 0;
};

/// The point of an enemy a player aims at: the middle of its drawn body.
glm::vec3 AimPoint(const Enemy& enemy);

}  // namespace bot
}  // namespace gluebound
