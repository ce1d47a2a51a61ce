#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace gb {

/// Scene, template and data-asset files are a few kilobytes; a generated level may be larger.
inline constexpr std::size_t kMaxSceneFileBytes = 16u << 20;
/// Objects, components, fields and a value nested a few levels: nothing a scene needs comes near.
inline constexpr int kMaxSceneFileDepth = 64;

/// Reads and parses a scene, template, data-asset or build-list file. Throws SceneFileError
/// naming the file when it cannot be read, is larger or nested deeper than such a file can be,
/// or is not valid JSON (with the line and column of a syntax error).
nlohmann::json ReadJsonFile(const std::string& path);

}  // namespace gb
