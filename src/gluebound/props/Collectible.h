#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
}

namespace gluebound {

/// A pick-up: at creation its object moves to `layer` (where a `Collector` looks for it);
/// `Collect` removes `rootObject`. Registered as "Collectible".
class Collectible : public gb::Component {
public:
  int layer = 0;
  gb::Ref<gb::GameObject> rootObject;

  virtual void Collect();

  void Awake() override;
};

}  // namespace gluebound
