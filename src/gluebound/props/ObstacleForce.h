#pragma once

#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gluebound {

/// Knocks its body along the tape that has just glued it: an impulse of the tape's forward
/// direction × `force`. Registered as "ObstacleForce".
class ObstacleForce : public gb::Component, public ITapeAttachListener {
public:
  float force = 10;

  void OnTapeConnected(gb::Rigidbody*, Tape*) override {}
  void OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& justAttached,
                      Tape* tape) override;

  void Awake() override;

private:
  gb::Ref<gb::Rigidbody> _body;
};

}  // namespace gluebound
