#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gluebound {

class Enemy;

/// Stops a moving platform when its enemy dies: removes the "MoveLeftRight" component on the
/// same object, then itself. Registered as "DisablePlatform".
class DisablePlatform : public gb::Component {
public:
  static constexpr const char* kMoverType = "MoveLeftRight";

  gb::Ref<Enemy> enemy;  ///< "Enemy" in files

  void Update() override;
};

}  // namespace gluebound
