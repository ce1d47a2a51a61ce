/*
 * Moves the player along the level's spline, stops it for stages and plays its death. Requests
 * such as BeginStage, BeginMove and Hit only change the state through SetState, and Update acts on
 * that state. The state steps do not move the transform themselves: they set a target position and
 * a look direction, and Update eases towards both in every state. Start must find a spline with a
 * length above zero, or the walk does nothing.
 */
#include "gluebound/player/Player.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "gluebound/effects/ShakerShaker.h"
#include "gluebound/framework/helpers/MissingPartLog.h"
#include "gluebound/player/TapeGun.h"
#include "gluebound/stages/Stage.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"
#include "gluebound/stages/WalkableSpline.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<Player>("Player")
                            .Field("MoveSpeed", &Player::MoveSpeed, 0.0, 100.0)
                            .Field("LookSpeed", &Player::LookSpeed, 0.0, 1000.0)
                            .Field("DelayAfterBattle", &Player::DelayAfterBattle, 0.0, 60.0)
                            .Field("MaxDelayAfterBattle", &Player::MaxDelayAfterBattle, 0.0, 60.0)
                            .Field("MoveDamping", &Player::MoveDamping, 0.0, 1000.0)
                            .Field("footstepsAudioSource", &Player::footstepsAudioSource)
                            .Field("TapeGun", &Player::TapeGun)
                            .Field("gunObject", &Player::gunObject)
                            .Field("deathGunPos", &Player::deathGunPos)
                            .Field("deathGunRot", &Player::deathGunRot)
                            .Field("path", &Player::path);

constexpr float kDeathGunSeconds = 0.4f;
constexpr float kDeathStress = 2;
constexpr float kFootstepsFade = 8;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

glm::vec3 Horizontal(glm::vec3 v) {
  v.y = 0;
  return v;
}

// Compares the squared length, so vectors shorter than about 1e-6 count as zero. Normalising a
// zero vector would give NaN, hence the check before each normalise.
bool IsZero(const glm::vec3& v) { return glm::dot(v, v) < 1e-12f; }

}  // namespace

// --- creation --------------------------------------------------------------------------------------

void Player::Awake() {
  // Objects built after this one in the same scene are not active yet.
  _shaker = engine().FindObjectOfTypePreferActive<ShakerShaker>();
  _animator = gameObject().GetComponentInChildren<gb::Animator>(/*includeInactive=*/true);
  _splineTracer = gameObject().GetComponent<gb::SplineFollower>();
  // Makes the last throw look older than DelayAfterBattle from the start, so a player who has
  // thrown nothing is not held up in PendingMove.
  _lastTapThrowTime = -(DelayAfterBattle + 1);
  _state = State::Move;
  _changeStateTime = Now();
  // With target and position equal, the easing in Update leaves the player in place until the
  // first walking step.
  _targetPosition = _prevPosition = transform().position();
  if (const glm::vec3 forward = Horizontal(transform().forward()); !IsZero(forward))
    _targetLookRotation = glm::normalize(forward);
  // Silent at first; Update fades the footsteps in once the player walks.
  if (gb::AudioSource* steps = footstepsAudioSource.Get()) steps->volume = 0;
}

void Player::Start() {
  // Started here rather than at creation: a source built after the player is not enabled yet then.
  if (gb::AudioSource* steps = footstepsAudioSource.Get(); steps && !steps->isPlaying()) steps->Play();

  // The order of preference is the path set in the scene, then the walkable spline, then any
  // spline found.
  gb::Spline* spline = path.Get();
  if (!spline)
    if (const WalkableSpline* walkable = engine().FindObjectOfType<WalkableSpline>()) spline = walkable->Spline();
  if (!spline) spline = engine().FindObjectOfType<gb::Spline>();
  if (!spline) return;  // the level controller reports a level without a path
  if (!_splineTracer) _splineTracer = gameObject().AddComponent<gb::SplineFollower>();
  _splineTracer->SetSpline(spline);
  // The rebuild comes before the length is measured, so that the length belongs to the spline just
  // set.
  _splineTracer->RebuildImmediate();
  _totalSplineLength = static_cast<float>(_splineTracer->CalculateLength(0, 1));
  if (_totalSplineLength <= 0) return;

  const gb::SplineSample s0 = _splineTracer->Evaluate(0);
  // Samples one unit along the path: for a length of 50 that is 1 / 50 = 0.02. A path shorter than
  // one unit is sampled at its end.
  const gb::SplineSample s1 = _splineTracer->Evaluate(Clamp01(1 / _totalSplineLength));
  if (const glm::vec3 d = Horizontal(s1.position - s0.position); !IsZero(d)) {
    _targetLookRotation = glm::normalize(d);
    // Sets the rotation at once, so the level does not open with the player turning towards the
    // path.
    transform().SetRotation(gb::LookRotation(_targetLookRotation));
  }
}

// --- requests --------------------------------------------------------------------------------------

void Player::BeginStage(Stage* stage) {
  // SetState would refuse the change anyway; returning here also keeps the stage of a dead player
  // as it was.
  if (IsDead()) return;
  _currentStage = stage;
  SetState(State::Stage);
}

void Player::BeginMove() {
  if (IsDead()) return;
  _lookEnemyPosition.reset();
  SetState(State::PendingMove);
}

void Player::Complete() { SetState(State::Complete); }

void Player::Hit() {
  // Raised on every hit, even after death, while SetState lets the death itself play only once.
  OnHitEvent.Raise();
  SetState(State::Dead);
}

void Player::OnUseTape(float usedDistance) {
  if (::gluebound::TapeGun* gun = TapeGun.Get()) gun->Rotate(usedDistance);
}

void Player::OnTapeThrow() {
  _lastTapThrowTime = Now();
  if (gb::Animator* animator = _animator.Get()) animator->SetTrigger("TapeKnockBack");
}

void Player::SetState(State next) {
  // Dead is final. A repeated request for the current state is dropped too, so calling BeginMove
  // again does not restart the wait measured from _changeStateTime.
  if (_state == State::Dead || next == _state) return;
  _state = next;
  _changeStateTime = Now();
  if (_state == State::Dead) PlayDeath();
}

void Player::PlayDeath() {
  if (gb::GameObject* gun = gunObject.Get()) {
    gb::TweenManager& tweens = gb::TweenManager::Of(engine());
    tweens.DOLocalMove(gun->transform(), deathGunPos, kDeathGunSeconds);
    tweens.DOLocalRotate(gun->transform(), deathGunRot, kDeathGunSeconds);
  }
  if (gb::Animator* animator = _animator.Get()) animator->SetBool("Dead", true);
  // Listeners run after the gun tweens have started and the animator has its flag.
  OnDeadEvent.Raise();
  if (ShakerShaker* shaker = _shaker.Get())
    shaker->InduceStress(kDeathStress);
  else
    LogMissingPartOnce(engine(), "Player: no ShakerShaker in the scene; the death shakes nothing");
}

// --- every frame -----------------------------------------------------------------------------------

float Player::Now() const { return static_cast<float>(engine().time().timeSinceLevelLoad()); }

void Player::Update() {
  const float dt = engine().time().deltaTime;
  gb::Animator* animator = _animator.Get();
  // Cleared first so that every state but Move reports standing still.
  if (animator) animator->SetFloat("WalkSpeed", 0);
  _timeSinceTapeThrow = Now() - _lastTapThrowTime;

  switch (_state) {
    case State::Move:
      // _prevPosition was taken in the last MoveStep before the easing, so this is the distance
      // covered in one frame, not a speed per second.
      if (animator) animator->SetFloat("WalkSpeed", glm::length(transform().position() - _prevPosition));
      MoveStep(dt);
      break;
    case State::PendingMove:
      // Each throw restarts the first delay, and the second caps the total. With delays of 1 s and
      // 3 s, a throw every 0.8 s holds the player only until 3 s after the stage.
      if (_timeSinceTapeThrow > DelayAfterBattle || Now() - _changeStateTime > MaxDelayAfterBattle)
        SetState(State::Move);
      break;
    case State::Stage: StageStep(); break;
    case State::None:
    case State::Dead:
    case State::Complete: break;
  }

  // Each axis eases by the same smooth-step weight, so the point moves straight at the target.
  const float t = Clamp01(dt * MoveDamping);
  // With dt 0.02 and a damping of 10, t is 0.2 and the weight 0.04 * 2.6 = 0.104, so about a tenth
  // of the gap closes in this frame.
  const float weight = t * t * (3 - 2 * t);
  const glm::vec3 position = transform().position();
  transform().SetPosition(position + (_targetPosition - position) * weight);

  // _targetLookRotation is a direction, not a rotation, and StageStep stores it without
  // normalising.
  if (!IsZero(_targetLookRotation)) {
    const glm::quat look = gb::LookRotation(glm::normalize(_targetLookRotation));
    glm::quat from = transform().rotation();
    // Linear blend along the shorter arc, then back to unit length.
    if (glm::dot(from, look) < 0) from = -from;
    // Clamped to 1 so that a long frame ends at the target instead of overshooting it.
    const float s = Clamp01(dt * LookSpeed);
    transform().SetRotation(glm::normalize(from * (1 - s) + look * s));
  }

  // Read after the switch, since a step may have changed the state in this same frame.
  _stepsVolume = _state == State::Move ? 1.0f : 0.0f;
  if (gb::AudioSource* steps = footstepsAudioSource.Get())
    steps->volume += (_stepsVolume - steps->volume) * Clamp01(dt * kFootstepsFade);
}

void Player::MoveStep(float dt) {
  gb::SplineFollower* tracer = _splineTracer.Get();
  if (!tracer || !tracer->spline || _totalSplineLength <= 0) return;
  const float old = _traveledDist;
  _traveledDist += MoveSpeed * dt;
  // Looks one frame further to get the heading. At length 50, speed 5 and dt 0.02, going from 10
  // to 10.1 gives f = 0.202 and samples ahead at 0.204.
  const gb::SplineSample ahead = tracer->Evaluate(Clamp01((_traveledDist + MoveSpeed * dt) / _totalSplineLength));
  const float f = Clamp01(_traveledDist / _totalSplineLength);
  // Crossing a stage's trigger may begin the stage (and stop the walk) inside this call.
  tracer->Move(Clamp01(old / _totalSplineLength), f);
  _splineSample = tracer->result();
  _targetPosition = _splineSample.position;
  // At the end of the path both samples clamp to 1 and coincide, so the last heading is kept.
  if (const glm::vec3 d = Horizontal(ahead.position - _splineSample.position); !IsZero(d))
    _targetLookRotation = glm::normalize(d);
  _prevPosition = transform().position();
}

void Player::StageStep() {
  const Stage* stage = _currentStage.Get();
  // Asked again each frame, so the view follows a look point that moves; with none, the player
  // keeps its last heading.
  _lookEnemyPosition = stage ? stage->GetLookPoint() : std::nullopt;
  if (!_lookEnemyPosition) return;
  if (const glm::vec3 d = Horizontal(*_lookEnemyPosition - transform().position()); !IsZero(d))
    _targetLookRotation = d;
}

}  // namespace gluebound
