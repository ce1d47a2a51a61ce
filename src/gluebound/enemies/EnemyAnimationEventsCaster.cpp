/*
 * Relays two moments of the animation clips to the objects and function names wired in the
 * template. Each handler hands its own list to `Raise`, which dispatches the calls in order and
 * warns when a target has nothing to take one. Both lists share a single warning flag, so a caster
 * reports only the first failure.
 */
#include "gluebound/enemies/EnemyAnimationEventsCaster.h"

#include "platform/anim/AnimationEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool callRegistered = gb::RegisterType<EnemyEventCall>("EnemyEventCall")
                                .Field("target", &EnemyEventCall::target)
                                .Field("function", &EnemyEventCall::function);
const bool registered = gb::RegisterType<EnemyAnimationEventsCaster>("EnemyAnimationEventsCaster")
                            .Field("OnHit", &EnemyAnimationEventsCaster::OnHit)
                            .Field("OnBrakeFree", &EnemyAnimationEventsCaster::OnBrakeFree);
const bool casterHitEvent =
    gb::RegisterAnimationEvent<EnemyAnimationEventsCaster>("AnimationEventHit", &EnemyAnimationEventsCaster::AnimationEventHit);
const bool casterTearEvent = gb::RegisterAnimationEvent<EnemyAnimationEventsCaster>(
    "AnimationEvent_BrakeFree", &EnemyAnimationEventsCaster::AnimationEvent_BrakeFree);
}  // namespace

void EnemyAnimationEventsCaster::AnimationEventHit() { Raise(OnHit); }

void EnemyAnimationEventsCaster::AnimationEvent_BrakeFree() { Raise(OnBrakeFree); }

void EnemyAnimationEventsCaster::Raise(const std::vector<EnemyEventCall>& calls) {
  for (const EnemyEventCall& call : calls) {
    // The target may be unset or already destroyed; such a call is skipped without a warning.
    gb::GameObject* target = call.target.Get();
    // The caster's own object would hear its own event again, for ever.
    if (!target || target == &gameObject()) continue;
    // The dispatch stands first in the condition so that it still runs once `_warned` is set;
    // swapped round, the short-circuit would stop later events.
    if (gb::DispatchAnimationEvent(*target, call.function) == 0 && !_warned) {
      _warned = true;
      gb::Log::Warning("EnemyAnimationEventsCaster on '" + name() + "': nothing on '" + target->name() +
                       "' handles " + call.function);
    }
  }
}

}  // namespace gluebound
