#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/spline/SplinePath.h"

namespace gb {
class Animator;
class AudioSource;
class GameObject;
class Spline;
class SplineFollower;
}  // namespace gb

namespace gluebound {

class ShakerShaker;
class Stage;
class TapeGun;

/// The character that walks the level's path, fights each stage and dies when an attack lands.
/// It walks at `MoveSpeed` between stages, crossing the stages' triggers on the path; stops and
/// turns to the stage's look point while a stage is fought; waits after a stage until
/// `DelayAfterBattle` has passed since the last throw (at most `MaxDelayAfterBattle`); death is
/// final. Registered as "Player".
///
/// The path is `path` when set, otherwise the path of the level's `WalkableSpline`, otherwise
/// the first `Spline` of the loaded scenes. The object carries a `SplineFollower`; the animator (float "WalkSpeed", trigger
/// "TapeKnockBack", bool "Dead") and the footsteps source may sit on it or below it.
class Player : public gb::Component {
public:
  enum class State { None = 0, Move = 1, PendingMove = 2, Stage = 3, Dead = 4, Complete = 5 };

  /// Raised once, when the player dies.
  gb::Event<> OnDeadEvent;
  /// An enemy's attack landed (raised for every hit, also on a player already dead).
  gb::Event<> OnHitEvent;

  /// Path distance per second.
  float MoveSpeed = 3;
  /// Turning rate (share of the remaining turn per second).
  float LookSpeed = 6;
  /// Seconds after the last throw before the player walks on from a cleared stage.
  float DelayAfterBattle = 0.5f;
  /// Longest wait after a cleared stage, throws or not.
  float MaxDelayAfterBattle = 1.5f;
  /// Position smoothing rate (share of the remaining distance per second).
  float MoveDamping = 10;
  /// Looping footsteps; faded in while walking.
  gb::Ref<gb::AudioSource> footstepsAudioSource;
  /// The gun in hand (set by the level's gun picker); none: a drag turns nothing.
  gb::Ref<::gluebound::TapeGun> TapeGun;
  /// The object in the hand that carries the tape gun; the death pose moves it.
  gb::Ref<gb::GameObject> gunObject;
  /// The gun holder's local position and local Euler rotation in the death pose.
  glm::vec3 deathGunPos{0.0f};
  glm::vec3 deathGunRot{0.0f};
  /// The path to walk; none: the scene's path.
  gb::Ref<gb::Spline> path;

  State state() const { return _state; }
  bool IsDead() const { return _state == State::Dead; }
  Stage* currentStage() const { return _currentStage.Get(); }
  float traveledDist() const { return _traveledDist; }
  float totalSplineLength() const { return _totalSplineLength; }
  glm::vec3 targetPosition() const { return _targetPosition; }
  glm::vec3 targetLookRotation() const { return _targetLookRotation; }
  std::optional<glm::vec3> lookEnemyPosition() const { return _lookEnemyPosition; }
  float lastTapThrowTime() const { return _lastTapThrowTime; }
  float stepsVolume() const { return _stepsVolume; }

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

  void Awake() override;
  void Start() override;
  void Update() override;

private:
  void SetState(State next);
  void PlayDeath();
  void MoveStep(float dt);
  void StageStep();
  float Now() const;

  gb::Ref<ShakerShaker> _shaker;
  gb::Ref<gb::Animator> _animator;
  gb::Ref<gb::SplineFollower> _splineTracer;
  gb::SplineSample _splineSample;
  glm::vec3 _targetLookRotation{0, 0, 1};
  float _traveledDist = 0;
  glm::vec3 _targetPosition{0.0f};
  gb::Ref<Stage> _currentStage;
  std::optional<glm::vec3> _lookEnemyPosition;
  State _state = State::Move;
  float _lastTapThrowTime = 0;
  float _timeSinceTapeThrow = 0;
  float _changeStateTime = 0;
  float _totalSplineLength = 0;
  float _stepsVolume = 0;
  glm::vec3 _prevPosition{0.0f};
};

}  // namespace gluebound
