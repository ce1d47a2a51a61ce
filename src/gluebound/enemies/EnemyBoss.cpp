/*
 * Makes the boss flee along its row of landing points. Each counted bind lowers a countdown in
 * Bound; when it runs out, RunAway starts a routine that frees the boss of its tapes, turns it,
 * throws it along an arc and hands over to Land. The flag _runAwayInProcess ties these together:
 * while it is set, Bound only tears tapes, Update stands still and a second leap is refused. Land
 * clears it after a leap, and Kill clears it when death cuts one short.
 */
#include "gluebound/enemies/EnemyBoss.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "gluebound/effects/ShakerShaker.h"
#include "gluebound/enemies/EnemyBodyLocker.h"
#include "gluebound/enemies/NavMeshAgentMediator.h"
#include "gluebound/player/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {

const bool bossConfigRegistered =
    gb::RegisterType<EnemyBoss::RunAwayConfig>("RunAwayConfig")
        .Field("BoundsToRun", &EnemyBoss::RunAwayConfig::BoundsToRun, 1, 1000)
        .Field("Points", &EnemyBoss::RunAwayConfig::Points)
        .Field("JumpPower", &EnemyBoss::RunAwayConfig::JumpPower, 0.0, 100.0)
        .Field("JumpSpeed", &EnemyBoss::RunAwayConfig::JumpSpeed, -1000.0, 1000.0)
        .Field("JumpEase", &EnemyBoss::RunAwayConfig::JumpEase, 0, 30)
        .Field("EndAnimationOffset", &EnemyBoss::RunAwayConfig::EndAnimationOffset, 0.0, 10.0)
        .Field("JumpDelay", &EnemyBoss::RunAwayConfig::JumpDelay, 0.0, 10.0)
        .Field("LookDelay", &EnemyBoss::RunAwayConfig::LookDelay, 0.0, 10.0)
        .Field("LookDuration", &EnemyBoss::RunAwayConfig::LookDuration, 0.0, 10.0);

const bool registered =
    gb::RegisterType<EnemyBoss>("EnemyBoss").Base<Enemy>().Field("ConfigRunAway", &EnemyBoss::ConfigRunAway);

// With the default EndAnimationOffset of 0.2, Land runs 0.2 s before the arc ends, so this delay
// puts the shake at the touch-down.
constexpr float kLandingShakeDelay = 0.2f;
constexpr float kBossAfterTearSeconds = 1.0f;

}  // namespace

void EnemyBoss::Awake() {
  Enemy::Awake();
  _boundsToRunAway = ConfigRunAway.BoundsToRun;
  // Written as a negation so that NaN is reported too, not just zero and negative speeds.
  if (!(ConfigRunAway.JumpSpeed > 0))
    gb::Log::Error("EnemyBoss '" + name() + "': JumpSpeed " + std::to_string(ConfigRunAway.JumpSpeed) +
                   " is not above 0, its leaps land at once");
  _shaker = engine().FindObjectOfTypePreferActive<ShakerShaker>();
}

void EnemyBoss::Bound(const glm::vec3& forward) {
  if (_runAwayInProcess) {
    // A tape that lands on the leaping boss never counts.
    BreakTapes();
    return;
  }
  Enemy::Bound(forward);
  // The base call may have been the killing bind, and a dead boss must not start a leap.
  if (IsKilled()) return;
  // With BoundsToRun 3 the counter goes 3, 2, 1, 0, and the third bind passes. It is refilled even
  // when no landing point is left.
  if (--_boundsToRunAway > 0) return;
  _boundsToRunAway = ConfigRunAway.BoundsToRun;
  if (_curRunAwayNum < static_cast<int>(ConfigRunAway.Points.size())) RunAway();
}

void EnemyBoss::RunAway() {
  if (_runAwayInProcess || IsKilled()) return;
  _routine = StartRoutine(RunAwayRoutine());
}

gb::Routine EnemyBoss::RunAwayRoutine() {
  // RunAway does not check the row itself, so a direct call past the last point ends here, before
  // any state is touched.
  if (_curRunAwayNum >= static_cast<int>(ConfigRunAway.Points.size())) co_return;
  gb::GameObject* point = ConfigRunAway.Points[static_cast<std::size_t>(_curRunAwayNum)].Get();
  if (!point) {
    // A point that is gone is passed over as if used, so that the row still ends.
    gb::Log::Error("EnemyBoss '" + name() + "': landing point " + std::to_string(_curRunAwayNum) +
                   " is missing, taken as used");
    ++_curRunAwayNum;
    co_return;
  }
  if (NavMeshAgentMediator* agent = navMeshAgent()) agent->SetEnabled(false);
  SetOverrideCanMove(false);
  _runAwayInProcess = true;

  // Counts the requested waits, not measured time; the limit keeps a break-free that does not end
  // from holding up the leap for good. The flag is already set, so binds arriving during the wait
  // are torn off uncounted.
  for (float waited = 0; breakFreeInProcess() && waited < kBreakFreeWaitLimit; waited += kBreakFreePoll)
    co_await gb::WaitForSeconds{kBreakFreePoll};
  if (attachedTapeCount() > 0) {
    BreakTapes();
    co_await gb::WaitForSeconds{kBossAfterTearSeconds};
  }

  OnRunAwayBegin.Raise();
  SetAnimatorBool("PowerJump", true);
  // Target and distance are taken once, before the delay; a point that moves afterwards changes
  // neither the arc nor its duration.
  const glm::vec3 target = point->transform().position();
  gb::Transform& self = transform();
  const float distance = glm::distance(self.position(), target);
  if (gb::GameObject* view = View.Get()) view->transform().SetLocalPosition(glm::vec3(0.0f));
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  glm::vec3 facing = target - self.position();
  facing.y = 0;
  // A landing point straight above or below leaves no horizontal direction, and normalizing a zero
  // vector would give NaN; the boss then keeps its facing.
  if (glm::dot(facing, facing) > 1e-8f) {
    const glm::quat look = gb::LookRotation(glm::normalize(facing));
    // The turn runs alongside the jump delay: by default it starts at 0.1 s and ends at 0.5 s,
    // ahead of the take-off at 0.8 s.
    _look = tweens.DORotateQuaternion(self, look, ConfigRunAway.LookDuration).SetDelay(ConfigRunAway.LookDelay);
  }

  co_await gb::WaitForSeconds{ConfigRunAway.JumpDelay};

  // A leap of 16 units at speed 8 flies for 2 s, and with an offset of 0.2 Land runs after 1.8 s
  // while the tween finishes the arc. An offset longer than the flight runs Land right at
  // take-off.
  const float flight = ConfigRunAway.JumpSpeed > 0 ? distance / ConfigRunAway.JumpSpeed : 0.0f;
  if (flight > 0) {
    _jump = tweens.DOJump(self, target, ConfigRunAway.JumpPower, 1, flight).SetEase(ConfigRunAway.JumpEase);
    const float untilLanding = std::max(0.0f, flight - ConfigRunAway.EndAnimationOffset);
    if (untilLanding > 0) co_await gb::WaitForSeconds{untilLanding};
  } else {
    self.SetPosition(target);
  }
  Land();
}

void EnemyBoss::Land() {
  BreakTapes();
  if (EnemyBodyLocker* locker = enemyBodyLocker()) locker->UnlockAll();
  ClearBinding();
  if (ShakerShaker* shaker = _shaker.Get()) {
    // The delayed call holds a Ref instead of a raw pointer, so a shaker destroyed within the
    // delay is skipped.
    gb::Ref<ShakerShaker> ref = shaker;
    gb::TweenManager::Of(engine()).DelayedCall(*this, kLandingShakeDelay, [ref] {
      if (ref) ref->InduceStress(1);
    });
  }
  SetAnimatorBool("PowerJump", false);
  _runAwayInProcess = false;
  SetOverrideCanMove(true);
  SetState(State::Idle);
  ++_leaps;
  // Raised before the index moves on: listeners see curRunAwayNum() still at the point just
  // reached, while leaps() already counts this leap.
  OnRunAwayComplete.Raise();
  ++_curRunAwayNum;
}

void EnemyBoss::Kill(const glm::vec3& forward) {
  if (IsKilled()) return;
  if (_runAwayInProcess) {
    // No landing follows: the arc stops where it is and the ragdoll falls from there.
    StopRoutine(_routine);
    // The tweens run apart from the routine, so stopping the routine alone would leave them moving
    // the body.
    _jump.Kill();
    _look.Kill();
    _runAwayInProcess = false;
    SetAnimatorBool("PowerJump", false);
  }
  Enemy::Kill(forward);
}

void EnemyBoss::Update() {
  if (_runAwayInProcess) return;
  // Read before the base update, so a break-free that ends inside it still keeps the boss from
  // turning this frame.
  const bool breakingFree = breakFreeInProcess();
  Enemy::Update();
  if (breakingFree || state() != State::Idle) return;
  // A scene wakes its objects one by one: the player may have come after the boss.
  Player* target = player();
  if (!target) target = engine().FindObjectOfType<Player>();
  if (!target) return;
  glm::vec3 toPlayer = target->transform().position() - transform().position();
  toPlayer.y = 0;
  if (glm::dot(toPlayer, toPlayer) < 1e-8f) return;
  const glm::quat look = gb::LookRotation(glm::normalize(toPlayer));
  // Turns by a share of the remaining angle, about 1/60 of it per frame at 60 frames a second, so
  // the turn slows as it closes in. The clamp keeps a frame longer than a second from swinging
  // past the player.
  const float step = std::clamp(engine().time().deltaTime, 0.0f, 1.0f);
  transform().SetRotation(glm::slerp(transform().rotation(), look, step));
}

}  // namespace gluebound
