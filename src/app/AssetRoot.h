#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gluebound {

/// The first `assets` folder holding a `build.json`, looking in each start folder and then in
/// each of its parents, start folders in order; empty when there is none.
std::string FindAssetRoot(const std::vector<std::filesystem::path>& startFolders);

/// The asset root a run uses without `--assets`: found from the executable's folder (so a build
/// tree under the source tree finds the source's assets from anywhere), then from the current
/// folder; "assets" (relative to the current folder) when neither finds one.
std::string DefaultAssetRoot();

}  // namespace gluebound
