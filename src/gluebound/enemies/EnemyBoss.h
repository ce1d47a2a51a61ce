#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "gluebound/enemies/Enemy.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace gluebound {

class ShakerShaker;

/// A large enemy that takes many tapes and, every `BoundsToRun` binds, leaps to the next of a
/// row of landing points, shaking every tape off, so that the player has to follow and bind it
/// again. Past the last point it only fights until `MaxBounds` kills it. Registered as
/// "EnemyBoss".
class EnemyBoss : public Enemy {
public:
  /// The leaps. Registered as "RunAwayConfig".
  struct RunAwayConfig {
    /// Binds between two leaps.
    int BoundsToRun = 3;
    /// Landing points, used in order.
    std::vector<gb::Ref<gb::GameObject>> Points;
    /// Height of the leap's arc.
    float JumpPower = 3;
    /// Units a second: a leap lasts its distance over this. At most 0 lands at once.
    float JumpSpeed = 8;
    gb::Ease JumpEase = gb::Ease::Linear;
    /// Seconds before the landing at which the landing steps run.
    float EndAnimationOffset = 0.2f;
    /// Seconds from the start of the preparation to take-off.
    float JumpDelay = 0.8f;
    /// Seconds before it starts turning to the landing point, and how long the turn takes.
    float LookDelay = 0.1f;
    float LookDuration = 0.4f;
  };

  /// Steps of the wait for a break-free to end before a leap.
  static constexpr float kBreakFreePoll = 0.2f;
  /// A break-free lasts its tear time-out and the second after it: the leap waits no longer.
  static constexpr float kBreakFreeWaitLimit = Enemy::kBreakFreeTimeout + 2.0f;

  /// Raised at the take-off preparation.
  gb::Event<> OnRunAwayBegin;
  /// Raised after a landing.
  gb::Event<> OnRunAwayComplete;

  RunAwayConfig ConfigRunAway;

  bool runAwayInProcess() const { return _runAwayInProcess; }
  int boundsToRunAway() const { return _boundsToRunAway; }
  int curRunAwayNum() const { return _curRunAwayNum; }
  /// Leaps that took off and landed.
  int leaps() const { return _leaps; }
  /// The leap's tween while one flies.
  const gb::Tween& jumpTween() const { return _jump; }

  void Awake() override;
  /// While leaping, tears the tape off and does not count it; else counts it, and every
  /// `BoundsToRun` binds leaps to the next landing point.
  void Bound(const glm::vec3& forward) override;
  void Update() override;
  /// Death ends a leap at once: the tween stops where it is, there is no landing.
  void Kill(const glm::vec3& forward) override;

  /// Starts the run-away routine (the game starts it only through `Bound`).
  void RunAway();

private:
  gb::Routine RunAwayRoutine();
  void Land();

  bool _runAwayInProcess = false;
  int _boundsToRunAway = 0;
  int _curRunAwayNum = 0;
  int _leaps = 0;
  gb::Ref<ShakerShaker> _shaker;
  gb::RoutineHandle _routine;
  gb::Tween _jump;
  gb::Tween _look;
};

}  // namespace gluebound
