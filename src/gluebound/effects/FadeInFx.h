#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// Fades an interface subtree in each time it is enabled: every image and text at or below its
/// object starts transparent and reaches full alpha over `Duration`, after `Delay`. Registered as
/// "FadeInFx".
class FadeInFx : public gb::Component {
public:
  float Duration = 0.5f;  ///< seconds
  float Delay = 0.0f;     ///< seconds

  void OnEnable() override;
};

}  // namespace gluebound
