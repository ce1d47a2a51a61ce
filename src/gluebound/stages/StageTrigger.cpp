/*
 * Links a crossing on the path to the stage above it in the hierarchy; with no stage there, a
 * crossing does nothing.
 */
#include "gluebound/stages/StageTrigger.h"

#include "gluebound/stages/Stage.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<StageTrigger>("StageTrigger");
}  // namespace

void StageTrigger::Awake() { _stage = FindStage(); }

gluebound::Stage* StageTrigger::FindStage() const {
  // Inactive ancestors are searched too, so a stage that is switched off is still found.
  return gameObject().GetComponentInParent<gluebound::Stage>(/*includeInactive=*/true);
}

std::string StageTrigger::GetName() const {
  const gb::Transform* parent = transform().parent();
  return parent ? parent->gameObject().name() : std::string();
}

void StageTrigger::OnCrossed() {
  _stage = FindStage();
  if (gluebound::Stage* stage = _stage.Get()) stage->OnBeginTrigger();
}

}  // namespace gluebound
