/*
 * Runs an enemy from idling through pursuit and attack to its death as a ragdoll. Binds drive it:
 * `Bound` counts them, and either kills the enemy or knocks it back, then calls `Aggression` after
 * a delay to set an idle one walking. `Update` steers the agent, starts the break-free routine and
 * switches to the attack, all of it only in `MoveToPlayer`. The break-free routine and `Update`
 * share `_overrideCanMove` and `_breakFreeInProcess`, which hold the enemy still while it tears.
 * `Awake` has to come first, because it finds the components and leaves `State::None`, from which
 * `Aggression` does nothing.
 */
#include "gluebound/enemies/Enemy.h"

#include <algorithm>
#include <memory>

#include "gluebound/enemies/EnemyBodyLocker.h"
#include "gluebound/enemies/EnemyIk.h"
#include "gluebound/enemies/NavMeshAgentMediator.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/helpers/ListEx.h"
#include "gluebound/framework/helpers/MissingPartLog.h"
#include "gluebound/player/Player.h"
#include "gluebound/shop/CoinsSpawner.h"
#include "gluebound/tape/Tape.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {

// The constant exists so that its initialiser runs the registration during static initialisation.
const bool configRegistered =
    gb::RegisterType<Enemy::BreakFreeConfig>("BreakFreeConfig")
        .Field("Enabled", &Enemy::BreakFreeConfig::Enabled)
        .Field("MinDelayAfterFirstTape", &Enemy::BreakFreeConfig::MinDelayAfterFirstTape, 0.0, 1000.0)
        .Field("MinDelayAfterLastTape", &Enemy::BreakFreeConfig::MinDelayAfterLastTape, 0.0, 1000.0)
        .Field("MinDelayBetweenBreakFree", &Enemy::BreakFreeConfig::MinDelayBetweenBreakFree, 0.0, 1000.0)
        .Field("BreakFreeFX", &Enemy::BreakFreeConfig::BreakFreeFX)
        .References(gb::kTemplateReference);

// MaxBounds takes any integer so that a template's nonsense is corrected (and said) at creation
// rather than failing the whole level's load.
const bool registered = gb::RegisterType<Enemy>("Enemy")
                            .Field("idleAnimation", &Enemy::idleAnimation, 0, 20)
                            .Field("TensionResistance", &Enemy::TensionResistance)
                            .Field("AttackDistance", &Enemy::AttackDistance, 0.0, 100.0)
                            .Field("AngryDuration", &Enemy::AngryDuration, 0.0, 100.0)
                            .Field("MaxBounds", &Enemy::MaxBounds)
                            .Field("RagdollAllowed", &Enemy::RagdollAllowed)
                            .Field("CanMove", &Enemy::CanMove)
                            .Field("MaxSpeed", &Enemy::MaxSpeed, 0.0, 100.0)
                            .Field("BoundedSpeed", &Enemy::BoundedSpeed, 0.0, 100.0)
                            .Field("announcers", &Enemy::announcers)
                            .Field("Popup", &Enemy::Popup)
                            .References(gb::kTemplateReference)
                            .Field("AngerIcon", &Enemy::AngerIcon)
                            .Field("SpineRB", &Enemy::SpineRB)
                            .Field("HeadRB", &Enemy::HeadRB)
                            .Field("View", &Enemy::View)
                            .Field("Ik", &Enemy::Ik)
                            .Field("ConfigBreakFree", &Enemy::ConfigBreakFree)
                            .Field("KillForce", &Enemy::KillForce, 0.0, 1e5)
                            .Field("KillDragStart", &Enemy::KillDragStart, 0.0, 1e4)
                            .Field("KillDragEnd", &Enemy::KillDragEnd, 0.0, 1e4)
                            .Field("KillVelocityDragOverTime", &Enemy::KillVelocityDragOverTime, 0.0, 1.0)
                            .Field("KillRelaxDuration", &Enemy::KillRelaxDuration, 0.0, 100.0)
                            .Field("SpawnOnlyOnDeath", &Enemy::SpawnOnlyOnDeath)
                            .Field("animationSpeed", &Enemy::animationSpeed, 0.0, 100.0);

// The editor-wired calls of the model's animation events reach these by name.
const bool hitEvent = gb::RegisterAnimationEvent<Enemy>("AnimationEventHit", &Enemy::AnimationEventHit);
const bool tearEvent = gb::RegisterAnimationEvent<Enemy>("OnAnimationBrakeFree", &Enemy::OnAnimationBrakeFree);

// Seconds from a bind to the call of `Aggression`; longer than the knock-back, so the push is over
// before the walk begins.
constexpr float kAggressionDelay = 0.5f;
constexpr float kKnockbackSeconds = 0.1f;
// The tuning's 0.2 m a frame at the game's 60 frames a second for 0.1 s, spread over the
// knock-back's time so that every frame rate moves the enemy as far.
constexpr float kKnockbackDistance = 0.2f * 60 * kKnockbackSeconds;
constexpr float kBlinkSeconds = 0.31f;
constexpr float kGrayOutSeconds = 0.2f;
constexpr float kIconJumpSeconds = 0.3f;
constexpr float kBreakFreeFXHeight = 3.0f;
constexpr float kBreakFreeFXSeconds = 3.0f;
constexpr float kAfterTearSeconds = 1.0f;
// Walking at a crawl still moves the legs: the lower body never plays slower than this share.
constexpr float kLeastLowerSpeed = 0.3f;

}  // namespace

// The clock restarts with the level, so the stamps of tapes and break-frees compare only within
// one level.
float Enemy::Now() const { return static_cast<float>(engine().time().timeSinceLevelLoad()); }

int Enemy::GameLevel() const {
  GameModelSource* source = GameModelSource::Find(engine());
  const GameModel* model = source ? source->GameModel() : nullptr;
  return model ? model->Level : 0;
}

void Enemy::LogMissing(const char* what) {
  LogMissingPartOnce(engine(), std::string("Enemy: no ") + what + ", that step is skipped");
}

// `MaxBounds` is put right before anything else because `Health` divides by it.
void Enemy::Awake() {
  if (MaxBounds < 1) {
    gb::Log::Warning("Enemy '" + name() + "': MaxBounds " + std::to_string(MaxBounds) + " is below 1, taken as 1");
    MaxBounds = 1;
  }
  // With break-free on, a limit of 3 becomes 4 while a limit of 6 stays 6.
  if (ConfigBreakFree.Enabled) MaxBounds = std::max(MaxBounds, 4);
  _enemyBodyLocker = gameObject().GetComponent<EnemyBodyLocker>();
  _navMeshAgent = gameObject().GetComponent<NavMeshAgentMediator>();
  _skinnedMeshRenderer = gameObject().GetComponentInChildren<gb::SkinnedMeshRenderer>(true);
  _animator = gameObject().GetComponentInChildren<gb::Animator>(true);
  // A scene wakes its objects one by one: the player may not be awake yet.
  _player = engine().FindObjectOfTypePreferActive<Player>();
  // Makes the bodies kinematic, so the animation and not physics moves the bones. Switching off is
  // not subject to `RagdollAllowed`.
  SetRagdollEnabled(false);
  SetState(State::Idle);
  // Kept for `Update`, which puts this rotation back on every walking frame.
  if (View) _viewOriginRotation = View->transform().localRotation();
  if (AngerIcon) AngerIcon->SetActive(false);
}

bool Enemy::IsState(std::initializer_list<State> states) const {
  return std::find(states.begin(), states.end(), _state) != states.end();
}

void Enemy::SetAnimatorBool(const char* parameter, bool value) {
  if (_animator) _animator->SetBool(parameter, value);
}

void Enemy::SetState(State next) {
  // Setting the current state again does nothing, so the entry effects below run once per change.
  if (next == _state || _state == State::Killed) return;
  _state = next;
  // Cleared on each change, so only the pursuit of an enemy that can move turns it back on.
  SetAnimatorBool("Move", false);
  switch (next) {
    case State::Killed:
      if (AngerIcon) AngerIcon->SetActive(false);
      StartRoutine(TweenMaterialGray(kGrayOutSeconds));
      break;
    case State::Attack:
      if (AngerIcon) AngerIcon->SetActive(false);
      SetAnimatorBool("Attack", true);
      break;
    case State::MoveToPlayer:
      SetAnger();
      if (CanMove) SetAnimatorBool("Move", true);
      break;
    default:
      break;
  }
}

// Acts on an idle enemy only. The delayed call that follows each bind is therefore harmless when
// the enemy already walks, attacks or is dead.
void Enemy::Aggression() {
  if (_state == State::Idle) SetState(State::MoveToPlayer);
}

void Enemy::SetAnger() {
  if (_wasAnger) return;
  // Set before the effects, so a handler of `OnAnger` that leads back here finds the work done.
  _wasAnger = true;
  if (Ik) Ik->SetEnabled(true);
  if (gb::GameObject* icon = AngerIcon.Get()) {
    icon->SetActive(true);
    gb::TweenManager& tweens = gb::TweenManager::Of(engine());
    gb::Transform& iconTransform = icon->transform();
    gb::Ref<gb::GameObject> iconRef = icon;
    // The jump ends where it began, so the icon hops in place. With the defaults it is hidden
    // after 0.3 + 3 = 3.3 seconds, unless an attack or death hides it sooner. The callback holds a
    // `Ref` because the icon may be destroyed in the meantime.
    tweens.CreateSequence(*this)
        .Append(tweens.DOLocalJump(iconTransform, iconTransform.localPosition(), 0.001f, 1, kIconJumpSeconds))
        .AppendInterval(AngryDuration)
        .AppendCallback([iconRef] {
          if (iconRef) iconRef->SetActive(false);
        });
  }
  if (_skinnedMeshRenderer) _skinnedMeshRenderer->material()->SetFloat("_Blend", 1);
  OnAnger.Raise(this);
}

float Enemy::SpeedRatio() const {
  // Written as a negation so that a zero, negative or NaN `MaxSpeed` never reaches the division.
  if (!(MaxSpeed > 0) || !_navMeshAgent) return 0;
  return _navMeshAgent->Speed / MaxSpeed;
}

void Enemy::UpdateAnimationSpeed() {
  if (!_animator) return;
  float upper = animationSpeed;
  float lower = animationSpeed;
  // Tearing the tapes off is the whole body's motion: locks must not freeze or crawl the clip.
  if (!_breakFreeInProcess) {
    // A bound enemy at the default speeds has a ratio of 0.6 / 1.5 = 0.4. With its legs locked the
    // agent's speed is 0, so the floor of 0.3 applies, and the locker's factor then scales that
    // down further.
    lower *= std::max(kLeastLowerSpeed, SpeedRatio());
    if (_enemyBodyLocker) {
      upper *= _enemyBodyLocker->UpperSpeed();
      lower *= _enemyBodyLocker->LowerSpeed();
    }
  }
  _animator->SetFloat("SpeedUpper", upper);
  _animator->SetFloat("SpeedLower", lower);
}

void Enemy::Update() {
  if (_animator) _animator->SetInteger("idle", static_cast<int>(idleAnimation));
  UpdateAnimationSpeed();
  NavMeshAgentMediator* agent = _navMeshAgent.Get();
  // In every other state the agent is off, and neither a break-free nor an attack can begin from
  // here.
  if (_state != State::MoveToPlayer) {
    if (agent) agent->SetEnabled(false);
    return;
  }
  if (ConfigBreakFree.Enabled && !_breakFreeInProcess && !_attachedTapes.empty()) {
    const float now = Now();
    // All three delays must have passed. `_lastBreakFreeTime` starts at 0, so before the first
    // break-free the third delay counts from the level's load.
    if (now - _firstTapeAttachTime > ConfigBreakFree.MinDelayAfterFirstTape &&
        now - _lastTapeAttachTime > ConfigBreakFree.MinDelayAfterLastTape &&
        now - _lastBreakFreeTime > ConfigBreakFree.MinDelayBetweenBreakFree)
      StartRoutine(PlayBreakFree());
  }
  if (!agent) return;
  // Covers a player that `Awake` could not find, or one that has since been destroyed.
  if (!_player) _player = engine().FindObjectOfType<Player>();
  Player* player = _player.Get();
  if (!_attachedToFixedBody && CanMove && _overrideCanMove && player) {
    const bool lowerLocked = _enemyBodyLocker && _enemyBodyLocker->LowerLocked();
    // Locked legs win over the bound speed, which wins over the full speed. A speed of 0 leaves
    // the agent enabled, so the enemy still has its destination.
    agent->Speed = lowerLocked ? 0.0f : _bounded ? BoundedSpeed : MaxSpeed;
    agent->SetEnabled(true);
    const glm::vec3 target = player->transform().position();
    agent->destination = target;
    if (gb::GameObject* view = View.Get()) {
      gb::Transform& t = view->transform();
      t.SetLocalRotation(_viewOriginRotation);
      // Each frame closes a `deltaTime` share of the remaining offset, about 1.7% at 60 frames a
      // second. The clamp keeps a frame longer than a second from overshooting the origin.
      const float step = std::clamp(engine().time().deltaTime, 0.0f, 1.0f);
      t.SetLocalPosition(glm::mix(t.localPosition(), glm::vec3(0.0f), step));
    }
    // Tested only in the walking branch: an enemy held by a fixed body or busy tearing does not
    // start an attack, however near the player is.
    if (glm::distance(transform().position(), target) < AttackDistance) SetState(State::Attack);
    return;
  }
  agent->SetEnabled(false);
}

void Enemy::OnTapeAttached(const std::vector<gb::Rigidbody*>&, const std::vector<gb::Rigidbody*>&, Tape* tape) {
  if (!tape) return;
  const gb::Ref<Tape> ref = tape;
  // A tape reported again leaves before the stamps are touched, so it does not put off the
  // break-free.
  if (std::find(_attachedTapes.begin(), _attachedTapes.end(), ref) != _attachedTapes.end()) return;
  const float now = Now();
  // The list is emptied by `BreakTapes`, so the first tape after a break-free starts this delay
  // afresh.
  if (_attachedTapes.empty()) _firstTapeAttachTime = now;
  _lastTapeAttachTime = now;
  _attachedTapes.push_back(ref);
}

void Enemy::LockBody(gb::Rigidbody* body) {
  if (_enemyBodyLocker) _enemyBodyLocker->OnBodyLocked(body);
}

void Enemy::OnAttachedToFixedBody() { _attachedToFixedBody = true; }

// With the default limit of 3, the first two binds knock the enemy back and the third kills it.
// The delayed `Aggression` is scheduled after a killing bind too, where the state check makes it
// do nothing.
void Enemy::Bound(const glm::vec3& forward) {
  if (IsKilled()) return;
  _bounded = true;
  ++_boundCount;
  // An equality: binds past the limit (a limit lowered later) no longer kill.
  if (_boundCount == MaxBounds) {
    Kill(forward);
  } else {
    Knockback(forward);
    Blink();
    SpawnCoins(false);
  }
  OnBound.Raise(this);
  gb::TweenManager::Of(engine()).DelayedCall(*this, kAggressionDelay, [this] { Aggression(); });
}

void Enemy::Knockback(const glm::vec3& forward) {
  if (!CanMove) return;
  // Each update moves by the share of the distance its time covers.
  auto done = std::make_shared<float>(0.0f);
  gb::TweenManager::Of(engine())
      .To(*this, 0.0f, 1.0f, kKnockbackSeconds,
          [this, forward, done](float progress) {
            // `progress` runs from 0 to 1, so a step from 0.25 to 0.5 moves the agent 0.25 * 1.2 =
            // 0.3 m along a unit `forward`. `done` is on the heap because the updates come after
            // this method has returned.
            const float share = progress - *done;
            *done = progress;
            // A share that falls while the agent is off the mesh is dropped, not made up later,
            // since `done` has already advanced.
            if (NavMeshAgentMediator* agent = _navMeshAgent.Get(); agent && agent->isOnNavMesh())
              agent->Move(share * kKnockbackDistance * forward);
          })
      .SetEase(gb::Ease::Linear);
}

void Enemy::Blink() {
  if (!_skinnedMeshRenderer) return;
  // The flash jumps to this white at once; the tween then fades it to opaque black.
  _skinnedMeshRenderer->material()->SetColor("_Color2", gb::Color{1, 1, 1, 0.62f});
  // The tween lives on the renderer, so it goes with it; the material is asked for each time.
  gb::SkinnedMeshRenderer* renderer = _skinnedMeshRenderer.Get();
  gb::TweenManager::Of(engine()).ToColor(
      *renderer, [renderer] { return renderer->material()->GetColor("_Color2"); }, gb::Color{0, 0, 0, 1},
      kBlinkSeconds, [renderer](const gb::Color& c) { renderer->material()->SetColor("_Color2", c); });
}

void Enemy::SpawnCoins(bool isDead) {
  if (GameLevel() <= 0) return;
  // Without `SpawnOnlyOnDeath` the death pays out as well as the earlier binds: a limit of 3 gives
  // three spawns.
  if (SpawnOnlyOnDeath && !isDead) return;
  if (CoinsSpawner* spawner = gameObject().GetComponent<CoinsSpawner>())
    spawner->Spawn();
  else
    LogMissing("coin spawner");
}

// The order matters. The animator stops first, or it would go on posing bones that physics now
// moves, and the bodies leave kinematic mode before the push, because kinematic bodies ignore
// forces. `Relax` with a factor of 0 brings them to rest before that push. The state changes
// before `OnKilled` is raised, so a handler that calls `Kill` again returns at once.
void Enemy::Kill(const glm::vec3& forward) {
  if (IsKilled()) return;
  if (_animator) _animator->SetEnabled(false);
  SetRagdollEnabled(true);
  Relax(KillDragStart, KillDragStart, 0);
  EasyRelax();
  SetState(State::Killed);
  // A unit `forward` with the default force gives the head 100 m/s along it and 30 m/s upward,
  // whatever its mass. An enemy stuck to something fixed gets no push.
  if (!_attachedToFixedBody && HeadRB)
    HeadRB->AddForce((forward + glm::vec3(0, 0.3f, 0)) * KillForce, gb::ForceMode::VelocityChange);
  OnKilled.Raise(this);
  SpawnCoins(true);
  ShowKillAnnouncers();
}

void Enemy::EasyRelax() {
  // By default drag falls from 10 to 0.2 and angular drag from 20 to 0.4. Each update also scales
  // the velocities by 0.95, which compounds: ten updates leave about 60%.
  gb::TweenManager::Of(engine()).To(*this, KillDragStart, KillDragEnd, KillRelaxDuration,
                                    [this](float x) { Relax(x, 2 * x, KillVelocityDragOverTime); });
}

void Enemy::Relax(float drag, float angularDrag, float velMul) {
  // Every frame of the relaxing tween: the list of bodies keeps its storage.
  const gb::Rigidbody* spine = SpineRB.Get();
  gameObject().GetComponentsInChildren<gb::Rigidbody>(_relaxedBodies, true);
  for (gb::Rigidbody* body : _relaxedBodies) {
    // The spine keeps its own drags and velocities.
    if (body == spine) continue;
    body->drag = drag;
    body->angularDrag = angularDrag;
    body->SetVelocity(body->velocity() * velMul);
    body->SetAngularVelocity(body->angularVelocity() * velMul);
  }
}

void Enemy::ShowKillAnnouncers() {
  if (GameLevel() <= 0 || announcers.empty()) return;
  if (Popup.empty()) return LogMissing("caption pop-up");
  gb::GameObject* popup = gb::Instantiate(Popup, &transform(), false);
  if (!popup) return;
  const std::optional<std::string> caption = ListEx::RandomElement(announcers);
  // The caption is written before the pop-up is activated, so the template's own text is not shown
  // first.
  if (auto* text = popup->GetComponentInChildren<gb::UiText>(true); text && caption) text->text = *caption;
  popup->SetActive(true);
}

void Enemy::SetRagdollEnabled(bool value) {
  // An enemy barred from the ragdoll keeps both its parent and its kinematic bodies.
  if (value && !RagdollAllowed) return;
  // A ragdoll falls in the world, not along with whatever carried the enemy.
  if (value) transform().SetParent(nullptr, true);
  for (gb::Rigidbody* body : gameObject().GetComponentsInChildren<gb::Rigidbody>(true)) body->SetKinematic(!value);
}

// Unlike `Kill`, this leaves the state alone, raises no event and gives no push.
void Enemy::EnableRD() {
  if (_animator) _animator->SetEnabled(false);
  SetRagdollEnabled(true);
}

void Enemy::SetSpeed(float value) {
  MaxSpeed = value;
  // Takes effect at once, but the next walking `Update` picks the speed again, so a bound enemy
  // goes back to `BoundedSpeed`.
  if (_navMeshAgent) _navMeshAgent->Speed = value;
}

gb::Routine Enemy::TweenMaterialGray(float duration) {
  gb::SkinnedMeshRenderer* skinned = gameObject().GetComponentInChildren<gb::SkinnedMeshRenderer>(true);
  if (!skinned) co_return;
  gb::Ref<gb::SkinnedMeshRenderer> renderer = skinned;
  // One list for the whole fade: it is painted every frame.
  std::vector<gb::MeshRenderer*> meshes;
  // The captured references point at locals of the coroutine, which live on across its
  // suspensions.
  auto paint = [this, &renderer, &meshes](float gray) {
    renderer->material()->SetFloat("_GrayScale", gray);
    // Gathered anew for each paint, so the list holds no mesh destroyed since the last frame and
    // includes those added during the fade.
    gameObject().GetComponentsInChildren<gb::MeshRenderer>(meshes, true);
    for (gb::MeshRenderer* mesh : meshes)
      mesh->material()->SetFloat("_GrayScale", gray);
  };
  const float start = Now();
  for (float elapsed = 0; elapsed <= duration; elapsed = Now() - start) {
    if (!renderer) co_return;
    // Halfway through, at 0.1 of 0.2 seconds, the grey is 0.5. A duration of 0 paints full grey at
    // once instead of dividing by zero.
    paint(duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f);
    co_await gb::NextFrame{};
  }
  // The last frame rarely falls on the end exactly: a dead enemy ends wholly grey.
  if (renderer) paint(1);
}

void Enemy::AnimationEventHit() {
  // A hit event that arrives after the enemy has died or left the attack does no harm to the
  // player.
  if (_state != State::Attack) return;
  if (Player* player = _player.Get()) player->Hit();
}

// Only sets a flag; the waiting `PlayBreakFree` sees it and does the tearing.
void Enemy::OnAnimationBrakeFree() { _brakeFree = true; }

gb::Routine Enemy::PlayBreakFree() {
  if (_breakFreeInProcess) co_return;
  _breakFreeInProcess = true;
  // Stamped at the start, so the delay between break-frees runs from start to start.
  _lastBreakFreeTime = Now();
  _overrideCanMove = false;
  if (_animator) _animator->SetTrigger("BreakFree");
  const float started = Now();
  // Ends on the clip's event, on death or on the timeout, whichever comes first.
  co_await gb::WaitUntil{[this, started] { return _brakeFree || IsKilled() || Now() - started >= kBreakFreeTimeout; }};
  // A dead enemy is not freed: its tapes stay on the ragdoll.
  if (IsKilled()) {
    // `_overrideCanMove` stays false here, which has no effect because a killed enemy never walks
    // again.
    _breakFreeInProcess = false;
    co_return;
  }
  BreakTapes();
  // Cleared so that the next break-free waits for its own event.
  _brakeFree = false;
  co_await gb::WaitForSeconds{kAfterTearSeconds};
  if (IsKilled()) {
    _breakFreeInProcess = false;
    co_return;
  }
  // The locks and the flags are released only after the pause, so the enemy stands still until
  // then. `_boundCount` is not reset: earlier binds still count toward `MaxBounds`.
  if (_enemyBodyLocker) _enemyBodyLocker->UnlockAll();
  _attachedToFixedBody = false;
  _breakFreeInProcess = false;
  _bounded = false;
  _overrideCanMove = true;
  // Raised last, so handlers find the enemy already free to walk.
  OnBrakeFree.Raise(this);
}

void Enemy::BreakTapes() {
  if (_attachedTapes.empty()) return;
  const glm::vec3 position = transform().position();
  if (!ConfigBreakFree.BreakFreeFX.empty()) {
    gb::GameObject* fx = gb::Instantiate(ConfigBreakFree.BreakFreeFX, position + glm::vec3(0, kBreakFreeFXHeight, 0),
                                         glm::quat(1, 0, 0, 0));
    // A burst is over in a moment; the copy must not outstay it for the rest of the level.
    if (fx) {
      gb::Engine& world = engine();
      gb::TweenManager::Of(world).DelayedCall(*fx, kBreakFreeFXSeconds, [&world, fx] { world.Destroy(fx); }, false);
    }
  }
  glm::vec3 direction{0.0f};
  if (Player* player = _player.Get()) {
    const glm::vec3 toPlayer = player->transform().position() - position;
    // Normalising a zero vector would give NaN, so a player within 0.0001 m, or none at all,
    // leaves the direction at zero.
    if (glm::dot(toPlayer, toPlayer) > 1e-8f) direction = glm::normalize(toPlayer);
  }
  // The list is taken out before any tape is torn, so whatever `TearOff` sets off cannot change
  // the vector being walked.
  const std::vector<gb::Ref<Tape>> tapes = std::move(_attachedTapes);
  _attachedTapes.clear();
  // Each tape dissolves on its own routine: it outlives this call, and must end with the tape
  // when a blast or the out-of-sight rule destroys the tape first.
  for (const gb::Ref<Tape>& tape : tapes)
    if (tape && !tape->Destroyed()) tape->TearOff(direction);
}

}  // namespace gluebound
