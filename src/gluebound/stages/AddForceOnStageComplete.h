#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class Rigidbody;
}

namespace gluebound {

/// Lets go of the rigid body on its object and knocks it with `Force` (an impulse) when the
/// level's stage completion number `stage` comes (0: the first stage cleared); once only.
/// Registered as "AddForceOnStageComplete".
class AddForceOnStageComplete : public gb::Component {
public:
  int stage = 0;
  glm::vec3 Force{0.0f};

  bool activated() const { return _activated; }

  void Start() override;

private:
  void OnStageCompleted(int completed);

  gb::Ref<gb::Rigidbody> _body;
  gb::ScopedSubscription<int> _stageCompleted;
  bool _activated = false;
};

}  // namespace gluebound
