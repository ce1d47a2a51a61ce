/*
 * Waits for one stage completion and then leaves the opening to the tween manager: first a delayed
 * call, then one rotation per gate. Start looks for the stage progress object just once, so
 * without one at that moment the gates stay as they are.
 */
#include "gluebound/props/World3Doors.h"

#include "gluebound/props/PropActions.h"
#include "gluebound/stages/IStageProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<World3Doors>("World3Doors")
                            .Field("left", &World3Doors::left)
                            .Field("right", &World3Doors::right)
                            .Field("angle", &World3Doors::angle)
                            .Field("duration", &World3Doors::duration, 0.0, 3600.0)
                            .Field("delay", &World3Doors::delay, 0.0, 3600.0)
                            .Field("ease", &World3Doors::ease);
}  // namespace

void World3Doors::Start() {
  if (IStageProgress* progress = engine().FindObjectOfType<IStageProgress>())
    _stageCompleted = progress->OnStageCompleted.SubscribeScoped([this](int) {
      if (_opened) return;
      // Set when the stage completes, not when the gates move, so `opened()` is already true
      // during the delay.
      _opened = true;
      _stageCompleted = {};
      gb::TweenManager::Of(engine()).DelayedCall(*this, delay, [this] { Open(); }, false);
    });
}

void World3Doors::OnDestroy() { _stageCompleted = {}; }

void World3Doors::Open() {
  // The pair counts as one action, noted as the swing begins.
  PropActions::Note(engine(), "World3Doors");
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  // The angles are absolute local targets. At `angle` 90 the gates end at z = -90 and z = 90, and
  // a missing gate does not keep the other from opening.
  if (gb::GameObject* door = left.Get()) tweens.DOLocalRotate(door->transform(), {-90, 0, -angle}, duration).SetEase(ease);
  if (gb::GameObject* door = right.Get()) tweens.DOLocalRotate(door->transform(), {-90, 0, angle}, duration).SetEase(ease);
}

}  // namespace gluebound
