#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Rigidbody;
}

namespace gluebound {

/// Slows the animated halves of an enemy as tapes stick their bones down: a locked upper half
/// freezes the upper-body animation, a locked lower half slows the legs and stops the walk. Sits on
/// the enemy's root beside `Enemy`. Registered as "EnemyBodyLocker".
class EnemyBodyLocker : public gb::Component {
public:
  /// The bones of each half (template data).
  std::vector<gb::Ref<gb::Rigidbody>> UpperRBS;
  std::vector<gb::Ref<gb::Rigidbody>> LowerRBS;

  bool UpperLocked() const { return _upperLocked; }
  bool LowerLocked() const { return _lowerLocked; }
  /// Animation speed factors of the halves, 1 while free.
  float UpperSpeed() const { return _upperSpeed; }
  float LowerSpeed() const { return _lowerSpeed; }

  /// A tape holds `body`: the first bone of a half locks that half.
  void OnBodyLocked(gb::Rigidbody* body);
  /// Frees both halves at once (a break-free).
  void UnlockAll();

private:
  static bool Holds(const std::vector<gb::Ref<gb::Rigidbody>>& bodies, const gb::Rigidbody* body);
  bool Processed(const gb::Rigidbody* body) const;

  bool _upperLocked = false;
  bool _lowerLocked = false;
  float _upperSpeed = 1;
  float _lowerSpeed = 1;
  std::vector<gb::Ref<gb::Rigidbody>> _processedBodies;
};

}  // namespace gluebound
