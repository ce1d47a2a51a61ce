#pragma once

#include <vector>

#include "gluebound/enemies/EnemyEventCall.h"
#include "platform/core/Component.h"

namespace gluebound {

/// Sits beside the model's `Animator` and passes the clips' hit and tear moments on to the calls
/// the template wires (the enemy's `AnimationEventHit` and `OnAnimationBrakeFree`). Registered as
/// "EnemyAnimationEventsCaster".
class EnemyAnimationEventsCaster : public gb::Component {
public:
  std::vector<EnemyEventCall> OnHit;
  std::vector<EnemyEventCall> OnBrakeFree;

  /// Called by the attack clip's event.
  void AnimationEventHit();
  /// Called by the break-free clip's event.
  void AnimationEvent_BrakeFree();

private:
  void Raise(const std::vector<EnemyEventCall>& calls);

  bool _warned = false;
};

}  // namespace gluebound
