/*
 * Registers the manager and answers which haptic tuning applies, falling back to built-in
 * defaults.
 */
#include "gluebound/framework/core/HapticConfigManager.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {
namespace {

const bool registered = gb::RegisterType<HapticConfigManager>("HapticConfigManager")
                            .Field("configIOS", &HapticConfigManager::configIOS)
                            .Field("configAndroid", &HapticConfigManager::configAndroid);

}  // namespace

const HapticConfig& HapticConfigManager::Config() {
  if (const HapticConfig* config = Instance()->configAndroid) return *config;
  // Static, so the returned reference outlives the call. The asset is checked again on each call,
  // so one assigned later replaces these defaults.
  static const HapticConfig defaults;
  static bool warned = false;
  if (!warned) {
    warned = true;
    gb::Log::Warning("HapticConfigManager: no configAndroid asset; using the default haptic config");
  }
  return defaults;
}

}  // namespace gluebound
