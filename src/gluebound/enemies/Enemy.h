#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gb {
class Rigidbody;
}

namespace gluebound {

/// The root of an enemy character: what tapes do to it. So far the operations a tape and a stage
/// call, and the events a stage listens to; movement, presentation and the ragdoll join later.
/// Registered as "Enemy".
class Enemy : public gb::Component, public ITapeAttachListener {
public:
  enum class State { None = 0, Idle = 1, MoveToPlayer = 2, Attack = 3, Killed = 4 };

  /// Raised on every bind (also the killing one, after `OnKilled`).
  gb::Event<Enemy*> OnBound;
  /// Raised when a break-free has finished.
  gb::Event<Enemy*> OnBrakeFree;
  /// Raised once, on death.
  gb::Event<Enemy*> OnKilled;
  /// Raised once, when the enemy first turns on the player.
  gb::Event<Enemy*> OnAnger;

  /// Binds that kill the enemy.
  int MaxBounds = 3;
  /// When true, an over-stretched tape joint does not kill it.
  bool TensionResistance = false;

  State state() const { return _state; }
  bool IsKilled() const { return _state == State::Killed; }
  bool Bounded() const { return _bounded; }
  int boundCount() const { return _boundCount; }
  /// 1 untouched, 0 at the killing bind.
  float Health() const { return 1.0f - static_cast<float>(_boundCount) / static_cast<float>(MaxBounds); }

  void OnTapeConnected(gb::Rigidbody*, Tape*) override {}
  void OnTapeAttached(const std::vector<gb::Rigidbody*>&, const std::vector<gb::Rigidbody*>&, Tape*) override {}
  /// An idle enemy starts toward the player.
  virtual void Aggression();
  /// A tape glued it: counts toward `MaxBounds`, the last one kills.
  virtual void Bound(const glm::vec3& forward);
  /// Turns it into a ragdoll pushed along `forward`; a killed enemy ignores it.
  virtual void Kill(const glm::vec3& forward);
  /// A tape stuck one of its bones down: that half of the body slows.
  virtual void LockBody(gb::Rigidbody* body);
  /// A tape that holds it also holds something that is not an enemy.
  virtual void OnAttachedToFixedBody();

private:
  State _state = State::Idle;
  bool _bounded = false;
  int _boundCount = 0;
};

}  // namespace gluebound
