/*
 * Climbs from each start folder towards the filesystem root until a marker file turns up, and
 * reads every filesystem error as a miss, so a lookup never throws for a missing or unreadable
 * folder.
 */
#include "app/AssetRoot.h"

#include <system_error>

namespace gluebound {

std::string FindAssetRoot(const std::vector<std::filesystem::path>& startFolders) {
  for (const auto& start : startFolders) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(start, ec);
    if (ec || folder.empty()) continue;
    while (true) {
      std::filesystem::path candidate = folder / "assets";
      if (std::filesystem::is_regular_file(candidate / "build.json", ec)) return candidate.string();
      // The root folder is its own parent, which ends the climb; a relative path ends it by
      // running out of parents.
      if (!folder.has_parent_path() || folder.parent_path() == folder) break;
      folder = folder.parent_path();
    }
  }
  return {};
}

std::string DefaultAssetRoot() {
  std::vector<std::filesystem::path> starts;
  std::error_code ec;
  // Linux names the running executable here; elsewhere only the current folder is searched.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) starts.push_back(exe.parent_path());
  // A successful call clears `ec`, so a failed link lookup above does not cost the current folder
  // its place.
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (!ec) starts.push_back(cwd);
  std::string found = FindAssetRoot(starts);
  return found.empty() ? std::string("assets") : found;
}

}  // namespace gluebound
