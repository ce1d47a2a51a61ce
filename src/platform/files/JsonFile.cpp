#include "platform/files/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/scene/SceneFileError.h"

namespace gb {

nlohmann::json ReadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneFileError(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...";
    // its bracketed id means nothing to someone fixing the file.
    std::string what = e.what();
    if (auto close = what.find("] "); what.starts_with("[") && close != std::string::npos) what = what.substr(close + 2);
    throw SceneFileError(path + ": " + what);
  }
}

}  // namespace gb
