#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace gb {

/// Reads and parses a JSON file. Throws SceneFileError naming the file when it cannot be read or
/// is not valid JSON (with the line and column of a syntax error).
nlohmann::json ReadJsonFile(const std::string& path);

}  // namespace gb
