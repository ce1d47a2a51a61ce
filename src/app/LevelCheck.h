#pragma once

#include <string>
#include <vector>

namespace gluebound {

/// What `--check` finds in a scene only once the game has built it as a run would: walkable
/// ground too large for a navigation mesh (naming its extent), and enemies that stand more than a
/// metre off the navigation mesh of the scene's walkable ground, and so never walk. One message a
/// defect, naming the file, the enemy and where it stands. Templates and files that are not scenes
/// give none (their structure is the asset checker's). Into `warnings`, when given, what plays but
/// should not be so: dynamic bodies that start inside each other.
std::vector<std::string> CheckSceneInPlay(const std::string& file, const std::string& assetRoot,
                                          std::vector<std::string>* warnings = nullptr);

}  // namespace gluebound
