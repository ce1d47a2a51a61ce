#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
}

namespace gluebound {

/// Spins a wheel's look: `WheelView` turns about its up axis by `Speed` degrees per second.
/// Registered as "ViewWheel".
class ViewWheel : public gb::Component {
public:
  gb::Ref<gb::GameObject> WheelView;
  float Speed = 10;

  void Update() override;
};

}  // namespace gluebound
