/*
 * Waits for one numbered stage completion and then starts a single delayed slide. Start subscribes
 * to the scene's IStageProgress, if there is one; the scoped subscription feeds OnStageCompleted,
 * which ignores other ordinals and repeats.
 */
#include "gluebound/stages/MoveOnStageComplete.h"

#include "gluebound/stages/IStageProgress.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<MoveOnStageComplete>("MoveOnStageComplete")
                            .Field("stage", &MoveOnStageComplete::stage)
                            .Field("duration", &MoveOnStageComplete::duration, 0.0, 3600.0)
                            .Field("delay", &MoveOnStageComplete::delay, 0.0, 3600.0)
                            .Field("position", &MoveOnStageComplete::position);
}  // namespace

void MoveOnStageComplete::Start() {
  if (IStageProgress* progress = engine().FindObjectOfType<IStageProgress>())
    _stageCompleted = progress->OnStageCompleted.SubscribeScoped([this](int n) { OnStageCompleted(n); });
}

void MoveOnStageComplete::OnStageCompleted(int completed) {
  if (completed != stage || _activated) return;
  _activated = true;
  // The target is an offset from where the object stands when the stage completes: at x = 3 with
  // position.x = 2 it slides to x = 5.
  gb::TweenManager::Of(engine()).DOMove(transform(), transform().position() + position, duration).SetDelay(delay);
}

}  // namespace gluebound
