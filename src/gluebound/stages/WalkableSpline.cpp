#include "gluebound/stages/WalkableSpline.h"

#include <memory>
#include <vector>

#include "gluebound/stages/StageTrigger.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<WalkableSpline>("WalkableSpline");
}  // namespace

void WalkableSpline::Awake() {
  _spline = gameObject().GetComponent<gb::Spline>();
  gb::Spline* spline = _spline.Get();
  if (!spline) return;
  // The path may wake after this component on the same object: build it from its points now.
  if (spline->path().points().size() != spline->points.size()) spline->Rebuild();

  gb::SplineTriggerGroup group;
  group.name = kTriggerGroupName;
  group.enabled = true;
  for (StageTrigger* trigger : engine().FindObjectsOfType<StageTrigger>()) {
    auto point = std::make_shared<gb::SplineTrigger>();
    point->name = trigger->GetName();
    point->percent = spline->Project(trigger->transform().position());
    point->kind = gb::SplineTrigger::Kind::Forward;
    point->workOnce = true;
    gb::Ref<StageTrigger> crossed = trigger;
    point->onCross = [crossed] {
      if (crossed) crossed->OnCrossed();
    };
    group.triggers.push_back(std::move(point));
  }
  // The path keeps each group sorted by position, so triggers crossed in one move fire in the
  // order they lie on the path, whatever order the scene lists them in.
  std::vector<gb::SplineTriggerGroup> groups;
  groups.push_back(std::move(group));
  spline->SetTriggerGroups(std::move(groups));
}

}  // namespace gluebound
