#pragma once

#include "gluebound/framework/core/HapticConfig.h"
#include "gluebound/framework/core/Singleton.h"

namespace gluebound {

/// Holds the haptic tuning assets (registered as "HapticConfigManager"; expected in the boot scene
/// with both assets set). One asset per platform family exists, but every platform reads
/// `configAndroid`: the two were tuned apart once and the Android one is the one kept up to date.
class HapticConfigManager : public Singleton<HapticConfigManager> {
public:
  HapticConfig* configIOS = nullptr;
  HapticConfig* configAndroid = nullptr;

  /// `configAndroid` of the instance. When that is not set (a manager made on demand, a scene
  /// without the asset) a built-in config with the default values is returned and a warning is
  /// logged once, so callers never hold a null config.
  static const HapticConfig& Config();
};

}  // namespace gluebound
