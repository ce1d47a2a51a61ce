#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gb {

/// The build's scene list, `assets/build.json`:
///   {"scenes": ["scenes/Boot.json", ...], "levelScenes": {"first": 2, "last": 11}}
/// A scene's build index is its position in `scenes`. `levelScenes` (optional) names the build
/// indexes, first to last inclusive, of the scenes that are levels; the scenes outside it (the boot
/// scene, development scenes) are never chosen as a level by data from outside the build.
struct BuildList {
  std::vector<std::string> scenes;
  int firstLevel = -1;  ///< build index of the first level scene; -1 when the list names none
  int lastLevel = -1;

  bool HasLevelScenes() const { return firstLevel >= 0; }
  bool IsLevelScene(int buildIndex) const {
    return HasLevelScenes() && buildIndex >= firstLevel && buildIndex <= lastLevel;
  }

  /// The list a parsed build.json describes. Throws SceneFileError naming `file` and the defect:
  /// another shape, a scene that is not a path, a level range outside the list or holding the
  /// boot scene (build index 0, which stays loaded for the whole run).
  static BuildList FromJson(const nlohmann::json& doc, const std::string& file);
  /// Reads and parses the file; throws SceneFileError as FromJson does, or when it cannot be read.
  static BuildList Read(const std::string& path);
};

}  // namespace gb
