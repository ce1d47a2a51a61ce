/*
 * Waits for one stage completion, then releases the body and pushes it. Start finds the body and
 * subscribes, so completions before Start are missed.
 */
#include "gluebound/stages/AddForceOnStageComplete.h"

#include "gluebound/stages/IStageProgress.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<AddForceOnStageComplete>("AddForceOnStageComplete")
                            .Field("stage", &AddForceOnStageComplete::stage)
                            .Field("Force", &AddForceOnStageComplete::Force);
}  // namespace

void AddForceOnStageComplete::Start() {
  _body = gameObject().GetComponent<gb::Rigidbody>();
  if (IStageProgress* progress = engine().FindObjectOfType<IStageProgress>())
    _stageCompleted = progress->OnStageCompleted.SubscribeScoped([this](int n) { OnStageCompleted(n); });
}

void AddForceOnStageComplete::OnStageCompleted(int completed) {
  if (completed != stage || _activated) return;
  // Set before the body check, so the one activation is used up even when there is no body.
  _activated = true;
  gb::Rigidbody* body = _body.Get();
  if (!body) return;
  // Has to come before the impulse, because a kinematic body does not respond to forces.
  body->SetKinematic(false);
  body->AddForce(Force, gb::ForceMode::Impulse);
}

}  // namespace gluebound
