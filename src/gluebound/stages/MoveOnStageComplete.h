#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

/// Slides its object by `position` (world units) over `duration` seconds, `delay` seconds after
/// the level's stage completion number `stage` (0: the first stage cleared); once only.
/// Registered as "MoveOnStageComplete".
class MoveOnStageComplete : public gb::Component {
public:
  int stage = 0;
  float duration = 1;
  float delay = 0;
  glm::vec3 position{0.0f};

  bool activated() const { return _activated; }

  void Start() override;

private:
  void OnStageCompleted(int completed);

  gb::ScopedSubscription<int> _stageCompleted;
  bool _activated = false;
};

}  // namespace gluebound
