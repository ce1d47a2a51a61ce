#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsLayers.h"

namespace gluebound {

/// Picks up what enters its trigger: a collider on one of `collectLayers` that carries a
/// `Collectible` is collected. Registered as "Collector".
class Collector : public gb::Component {
public:
  gb::LayerMask collectLayers = 0;

  void OnTriggerEnter(gb::Collider& other) override;
};

}  // namespace gluebound
