#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gb {
class Animator;
class GameObject;
class Rigidbody;
class SkinnedMeshRenderer;
class Transform;
}  // namespace gb

namespace gluebound {

class EnemyBodyLocker;
class EnemyIk;
class NavMeshAgentMediator;
class Player;

/// The root of an enemy character: an animated humanoid whose bones carry kinematic bodies that
/// tapes glue. It idles until provoked, then walks at the player and attacks when close; every tape
/// that glues it binds it once, and the bind that reaches `MaxBounds` (or a glued spring pulled too
/// far) kills it and turns it into a ragdoll. With break-free on it tears its tapes off now and
/// then. Registered as "Enemy".
class Enemy : public gb::Component, public ITapeAttachListener {
public:
  enum class State { None = 0, Idle = 1, MoveToPlayer = 2, Attack = 3, Killed = 4 };

  /// The idle clips of the animator's "idle" parameter.
  enum class IdleAnimation {
    HipHopDancing = 0, LeadJab = 1, LeadJab2 = 2, PushUp = 3, Sitting = 4, LookAround = 5, Talking = 6,
    Rapping = 7, JoyfulJump = 8, Backflip = 9, Brakedance = 10, Twirl = 11, PlayfulSitting = 12, HeadHit = 13,
    RobotDance = 14, HighKick = 15, Threatening = 16, YellingOut = 17, Yellin = 18, StandingTauntChestThump = 19,
    StandingTauntBattlecry = 20,
  };

  /// When and whether the enemy tears its tapes off. Registered as "BreakFreeConfig".
  struct BreakFreeConfig {
    bool Enabled = false;
    float MinDelayAfterFirstTape = 0;
    float MinDelayAfterLastTape = 0;
    float MinDelayBetweenBreakFree = 0;
    /// Template of the burst shown over the head when the tapes tear (empty: none).
    std::string BreakFreeFX;
  };

  /// How long the tear moment of the break-free clip is waited for before the tapes go anyway:
  /// a clip without the event, or one held back by the animator, must not keep the enemy stuck.
  static constexpr float kBreakFreeTimeout = 3.0f;

  /// Raised on every bind (also the killing one, after `OnKilled`).
  gb::Event<Enemy*> OnBound;
  /// Raised when a break-free has finished.
  gb::Event<Enemy*> OnBrakeFree;
  /// Raised once, on death.
  gb::Event<Enemy*> OnKilled;
  /// Raised once, when the enemy first turns on the player.
  gb::Event<Enemy*> OnAnger;

  IdleAnimation idleAnimation = IdleAnimation::HipHopDancing;
  /// When true, an over-stretched tape joint does not kill it.
  bool TensionResistance = false;
  /// Distance to the player under which it attacks.
  float AttackDistance = 1.3f;
  /// Seconds the anger icon stays up.
  float AngryDuration = 3;
  /// Binds that kill the enemy; at least 4 with break-free on, at least 1 in any case.
  int MaxBounds = 3;
  bool RagdollAllowed = true;
  bool CanMove = true;
  /// Walking speed while not bound; also the reference of the lower body's animation speed.
  float MaxSpeed = 1.5f;
  /// Walking speed once bound.
  float BoundedSpeed = 0.6f;
  /// Kill captions, one picked at random.
  std::vector<std::string> announcers;
  /// Template of the caption pop-up shown on death (empty: none).
  std::string Popup;
  gb::Ref<gb::GameObject> AngerIcon;
  gb::Ref<gb::Rigidbody> SpineRB;
  gb::Ref<gb::Rigidbody> HeadRB;
  /// The visual child (the animated model).
  gb::Ref<gb::GameObject> View;
  gb::Ref<EnemyIk> Ik;
  BreakFreeConfig ConfigBreakFree;
  /// Speed change given to the head on death.
  float KillForce = 100;
  float KillDragStart = 10;
  float KillDragEnd = 0.2f;
  float KillVelocityDragOverTime = 0.95f;
  float KillRelaxDuration = 0.2f;
  /// Coins only on death instead of on every bind.
  bool SpawnOnlyOnDeath = false;
  /// Overall animation speed factor.
  float animationSpeed = 1;

  State state() const { return _state; }
  bool IsKilled() const { return _state == State::Killed; }
  bool Bounded() const { return _bounded; }
  int boundCount() const { return _boundCount; }
  /// 1 untouched, 0 at the killing bind.
  float Health() const { return 1.0f - static_cast<float>(_boundCount) / static_cast<float>(MaxBounds); }
  bool wasAnger() const { return _wasAnger; }
  bool attachedToFixedBody() const { return _attachedToFixedBody; }
  bool breakFreeInProcess() const { return _breakFreeInProcess; }
  bool overrideCanMove() const { return _overrideCanMove; }
  std::size_t attachedTapeCount() const { return _attachedTapes.size(); }
  float lastTapeAttachTime() const { return _lastTapeAttachTime; }
  NavMeshAgentMediator* navMeshAgent() const { return _navMeshAgent.Get(); }
  EnemyBodyLocker* enemyBodyLocker() const { return _enemyBodyLocker.Get(); }

  void OnTapeConnected(gb::Rigidbody*, Tape*) override {}
  /// Remembers each tape that holds it once, and when the first and the last came.
  void OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& just,
                      Tape* tape) override;
  void Awake() override;
  /// A tape glued it: counts toward `MaxBounds`, the last one kills.
  virtual void Bound(const glm::vec3& forward);
  void Update() override;

  /// An idle enemy starts toward the player.
  virtual void Aggression();
  /// The hit moment of the attack clip: an attacking enemy kills the player.
  void AnimationEventHit();
  /// The tear moment of the break-free clip.
  void OnAnimationBrakeFree();
  /// Turns it into a ragdoll pushed along `forward`; a killed enemy ignores it.
  virtual void Kill(const glm::vec3& forward);
  /// A tape stuck one of its bones down: that half of the body slows.
  virtual void LockBody(gb::Rigidbody* body);
  /// A tape that holds it also holds something that is not an enemy.
  virtual void OnAttachedToFixedBody();
  /// The walking speed, for per-level tuning.
  void SetSpeed(float value);
  void SetRagdollEnabled(bool value);
  /// Every body but the spine gets these drags and its velocities scaled by `velMul`.
  void Relax(float drag, float angularDrag, float velMul);
  /// Stops the animation and lets the body fall.
  void EnableRD();

protected:
  /// Tears every attached tape off, toward the player.
  void BreakTapes();
  void SetAnimatorBool(const char* name, bool value);
  void SetOverrideCanMove(bool value) { _overrideCanMove = value; }
  /// Clears `bounded` and `attachedToFixedBody`: free to walk at full speed again.
  void ClearBinding() {
    _bounded = false;
    _attachedToFixedBody = false;
  }
  Player* player() const { return _player.Get(); }
  gb::Routine PlayBreakFree();
  bool IsState(std::initializer_list<State> states) const;
  /// `Killed` is final: nothing leaves it.
  void SetState(State next);
  float Now() const;

private:
  void SetAnger();
  void UpdateAnimationSpeed();
  /// The agent's speed over `MaxSpeed`; 0 when the enemy has no speed of its own.
  float SpeedRatio() const;
  void Knockback(const glm::vec3& forward);
  void Blink();
  void SpawnCoins(bool isDead);
  void ShowKillAnnouncers();
  void EasyRelax();
  gb::Routine TweenMaterialGray(float duration);
  /// One line per enemy for each optional piece it lacks.
  void LogMissing(const char* what);
  /// The game model's level; 0 without a model (no coins, no captions).
  int GameLevel() const;

  State _state = State::None;
  bool _bounded = false;
  int _boundCount = 0;
  bool _overrideCanMove = true;
  bool _wasAnger = false;
  bool _attachedToFixedBody = false;
  bool _breakFreeInProcess = false;
  bool _brakeFree = false;
  float _lastTapeAttachTime = 0, _lastBreakFreeTime = 0, _firstTapeAttachTime = 0;
  glm::quat _viewOriginRotation{1, 0, 0, 0};
  std::vector<gb::Ref<Tape>> _attachedTapes;
  std::vector<gb::Rigidbody*> _relaxedBodies;  // Relax's list, kept between the frames of its tween
  gb::Ref<gb::SkinnedMeshRenderer> _skinnedMeshRenderer;
  gb::Ref<gb::Animator> _animator;
  gb::Ref<Player> _player;
  gb::Ref<NavMeshAgentMediator> _navMeshAgent;
  gb::Ref<EnemyBodyLocker> _enemyBodyLocker;
};

}  // namespace gluebound
