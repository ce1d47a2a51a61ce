/*
 * Judges a path by its text alone, without touching the disk.
 */
#include "platform/core/Asset.h"

#include <filesystem>

namespace gb {

std::string AssetReferenceProblem(const std::string& path) {
  const std::filesystem::path given(path);
  if (given.has_root_path()) return "'" + path + "' is an absolute path; files name others relative to the asset root";
  const std::filesystem::path normal = given.lexically_normal();
  // Normalising first exposes hidden climbs: "a/../../b" becomes "../b" and is refused, "a/../b"
  // becomes "b" and passes.
  if (!normal.empty() && *normal.begin() == "..") return "'" + path + "' leads out of the asset root";
  return {};
}

}  // namespace gb
