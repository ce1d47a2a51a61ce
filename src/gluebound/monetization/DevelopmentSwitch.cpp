/*
 * Passes a scene's developer switch through in development builds and forces it off in release
 * builds, warning only when it was on.
 */
#include "gluebound/monetization/DevelopmentSwitch.h"

#include <string>

#include "platform/context/Platform.h"
#include "platform/core/Log.h"

namespace gluebound {

bool DevelopmentSwitch(const gb::Platform& platform, bool value, std::string_view name) {
  if (platform.developmentBuild() || !value) return value;
  gb::Log::Warning(std::string(name) + " is on in the scene but ignored in a release build");
  return false;
}

}  // namespace gluebound
