#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace gluebound {

/// Tints its mesh renderer's own material ("_Color") once, when first enabled, so one shared
/// material can dress props in many colours. Registered as "MaterialColor".
class MaterialColor : public gb::Component {
public:
  gb::Color Color{1, 1, 1, 1};

  void Start() override;
};

}  // namespace gluebound
