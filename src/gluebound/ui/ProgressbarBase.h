#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// A bar that shows a value of 0 to 1.
class ProgressbarBase : public gb::Component {
public:
  virtual void SetValue(float v) = 0;
};

}  // namespace gluebound
