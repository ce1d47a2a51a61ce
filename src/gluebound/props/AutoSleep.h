#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// Puts its rigid body to sleep at start, so a stack of props stands still until touched.
/// Registered as "AutoSleep".
class AutoSleep : public gb::Component {
public:
  void Start() override;
};

}  // namespace gluebound
