#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// Keeps a wheel's look upright on a tumbling car: every frame it looks at a point 10 above
/// itself, with its parent's up. Registered as "ViewWheelCar".
class ViewWheelCar : public gb::Component {
public:
  void Update() override;
};

}  // namespace gluebound
