#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace gb {
struct Collision;
}

namespace gluebound {

/// Relays the contacts that begin on its object's body to whoever put it there (the enemy's
/// sounds put one on every bone). Registered as "BoneCollisionProvider".
class BoneCollisionProvider : public gb::Component {
public:
  std::function<void(const gb::Collision&)> enterCallback;

  void OnCollisionEnter(const gb::Collision& collision) override;
};

}  // namespace gluebound
