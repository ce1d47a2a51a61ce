#pragma once

#include "gluebound/stages/Stage.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

class EnemyBoss;

/// The boss's encounter: the boss counts for the stage wherever it stands (it need not lie
/// beneath it), and after each of its leaps the player walks on after it. A boss stage without a
/// boss says so and plays as a plain stage. Registered as "StageBoss".
class StageBoss : public Stage {
public:
  /// The boss; unset: the first `EnemyBoss` beneath the stage.
  gb::Ref<EnemyBoss> Boss;

protected:
  void Awake() override;

private:
  gb::ScopedSubscription<> _runAwayBegin;
  gb::ScopedSubscription<> _runAwayComplete;
};

}  // namespace gluebound
