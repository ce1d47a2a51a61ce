#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// Jitters the rotation of the object it sits on by a trauma that decays over time; one per scene,
/// found by type by whoever shakes it. So far only the call its users make. Registered as
/// "ShakerShaker".
class ShakerShaker : public gb::Component {
public:
  /// Adds `stress` to the trauma, which stays within [0, 1].
  void InduceStress(float stress);
  float trauma() const { return _trauma; }

private:
  float _trauma = 0;
};

}  // namespace gluebound
