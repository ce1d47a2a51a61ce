#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Rigidbody;
}

namespace gluebound {

class Enemy;

/// A car held still while its driver lives: the body is kinematic until `enemy` dies, then
/// falls to physics. Registered as "Car".
class Car : public gb::Component {
public:
  gb::Ref<Enemy> enemy;

  void Awake() override;
  void Update() override;

private:
  gb::Ref<gb::Rigidbody> _body;
};

}  // namespace gluebound
