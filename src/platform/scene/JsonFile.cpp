/*
 * Reads and parses a JSON file under size and depth limits, turning either step's failure into a
 * SceneFileError that starts with the path.
 */
#include "platform/scene/JsonFile.h"

#include "platform/files/FileText.h"
#include "platform/files/JsonText.h"
#include "platform/scene/SceneFileError.h"

namespace gb {

nlohmann::json ReadJsonFile(const std::string& path) {
  FileText file = FileText::Read(path, kMaxSceneFileBytes);
  if (!file) throw SceneFileError(path + ": " + file.problem);
  JsonTextResult<nlohmann::json> json = ParseJsonText(file.text, kMaxSceneFileDepth);
  if (!json) throw SceneFileError(path + ": " + WithoutLibraryId(json.error));
  return std::move(json.value);
}

}  // namespace gb
