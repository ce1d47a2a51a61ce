#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gluebound {

class Stage;

/// Marks where on the path a stage begins: placed on a child object of the stage, beside the
/// path; the level's `WalkableSpline` turns it into a fire-once trigger at the nearest path point.
/// Registered as "StageTrigger".
class StageTrigger : public gb::Component {
public:
  /// The nearest stage among the object's ancestors, as last looked up; none when there is none.
  gluebound::Stage* Stage() const { return _stage.Get(); }
  /// The name of the trigger object's parent (normally the stage object); empty for a root.
  std::string GetName() const;

  /// The player crossed the trigger: begins the stage the trigger belongs to now. The stage is
  /// looked up again here, since the path may be built before this trigger has woken.
  void OnCrossed();

  void Awake() override;

private:
  gluebound::Stage* FindStage() const;

  gb::Ref<gluebound::Stage> _stage;
};

}  // namespace gluebound
