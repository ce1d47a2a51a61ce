#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// Widens the tape beside it while the level's extra-width reward is on: its `ThicknessFactor` is
/// multiplied by `extraThicknessMul` when the component is first enabled. Registered as
/// "ThicknessParam".
class ThicknessParam : public gb::Component {
public:
  float extraThicknessMul = 1.4f;

  void Start() override;
};

}  // namespace gluebound
