#pragma once

#include "platform/core/Component.h"

namespace gb {
class MaterialAsset;
}

namespace gluebound {

/// Gives the water a cheaper look on Android phones: with `DisableOnAndroid`, the mesh
/// renderer's material becomes `SimpleWater` at start there. Elsewhere it does nothing.
/// Registered as "WaterPicker".
class WaterPicker : public gb::Component {
public:
  bool DisableOnAndroid = true;
  gb::MaterialAsset* SimpleWater = nullptr;

  /// Whether this build runs on Android.
  static constexpr bool kOnAndroid =
#if defined(__ANDROID__)
      true;
#else
      false;
#endif

  void Start() override;
};

}  // namespace gluebound
