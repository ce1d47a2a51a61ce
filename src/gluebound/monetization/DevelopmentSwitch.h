#pragma once

#include <string_view>

namespace gluebound {

/// True in builds that keep the developer switches: every build type but Release
/// (GLUEBOUND_DEVELOPMENT, set by the build).
#ifdef GLUEBOUND_DEVELOPMENT
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif

/// A developer switch read from scene data: `value` in development builds. A release build never
/// runs with simulated ads or with analytics that only log, whatever a scene says, so there it is
/// false, with a warning naming `name` ("Rewarded.Debug") when the scene had it on.
bool DevelopmentSwitch(bool value, std::string_view name);

}  // namespace gluebound
