#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Component.h"

namespace gb {
class Rigidbody;
}

namespace gluebound {

/// The root of an enemy character: what tapes do to it. So far only the operations a tape calls;
/// movement, presentation and the ragdoll join later. Registered as "Enemy".
class Enemy : public gb::Component, public ITapeAttachListener {
public:
  enum class State { None = 0, Idle = 1, MoveToPlayer = 2, Attack = 3, Killed = 4 };

  /// Binds that kill the enemy.
  int MaxBounds = 3;
  /// When true, an over-stretched tape joint does not kill it.
  bool TensionResistance = false;

  State state() const { return _state; }
  bool IsKilled() const { return _state == State::Killed; }
  int bounds() const { return _bounds; }

  void OnTapeConnected(gb::Rigidbody*, Tape*) override {}
  void OnTapeAttached(const std::vector<gb::Rigidbody*>&, const std::vector<gb::Rigidbody*>&, Tape*) override {}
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
  int _bounds = 0;
};

}  // namespace gluebound
