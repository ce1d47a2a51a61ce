#pragma once

#include <string>
#include <vector>

namespace gb {

/// Validates scene, template and data-asset files without keeping anything they build.
/// Returns one message per defective file (empty when all are sound).
std::vector<std::string> CheckAssetFiles(const std::vector<std::string>& paths, const std::string& assetRoot);

}  // namespace gb
