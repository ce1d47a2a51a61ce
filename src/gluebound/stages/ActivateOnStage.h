#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

/// Switches things on when the level's stage completion number `stage` comes (0: the first
/// stage cleared, whichever it was), `delay` seconds later (real time). Each entry of `objects`
/// is a scene object, made active, or a game component, enabled; engine components and empty
/// entries are left alone. With no objects it enables itself. Registered as "ActivateOnStage".
class ActivateOnStage : public gb::Component {
public:
  int stage = 0;
  float delay = 0;
  std::vector<gb::Ref<gb::Object>> objects;

  void Awake() override;

private:
  void OnStageCompleted(int completed);
  void Activate();

  gb::ScopedSubscription<int> _stageCompleted;
};

}  // namespace gluebound
