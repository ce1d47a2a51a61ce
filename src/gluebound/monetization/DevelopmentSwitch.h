#pragma once

#include <string_view>

namespace gb {
class Platform;
}  // namespace gb

namespace gluebound {

/// A developer switch read from scene data: `value` in a development build (the platform's build
/// flavour). A release build never runs with simulated ads or with analytics that only log,
/// whatever a scene says, so there it is false, with a warning naming `name` ("Rewarded.Debug")
/// when the scene had it on.
bool DevelopmentSwitch(const gb::Platform& platform, bool value, std::string_view name);

}  // namespace gluebound
