#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
class Rigidbody;
}

namespace gluebound {

/// Pulls its body towards `Target` with a steady `Force` every physics step; on the target
/// itself it is not pulled. Registered as "ForceToTarget".
class ForceToTarget : public gb::Component {
public:
  gb::Ref<gb::GameObject> Target;
  float Force = 10;

  void Awake() override;
  void FixedUpdate() override;

private:
  gb::Ref<gb::Rigidbody> _body;
};

}  // namespace gluebound
