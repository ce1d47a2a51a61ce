#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// Steps its object 50 units along its own forward axis each time it is enabled. Registered as
/// "LocalMoveFx".
class LocalMoveFx : public gb::Component {
public:
  void OnEnable() override;
};

}  // namespace gluebound
