#pragma once

#include <string>

namespace gb {

/// The platform's per-user folder for an application's data ("~/.local/share/<org>/<app>" on
/// Linux, created if missing), or empty when the platform has none. The executable's default
/// for `DataDirectory`.
std::string PreferencePath(const std::string& organisation, const std::string& application);

}  // namespace gb
