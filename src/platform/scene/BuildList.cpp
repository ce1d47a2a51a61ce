/*
 * Turns the JSON list of scenes into a `BuildList`, where a scene's position in the array is its
 * build index. `Read` loads the file and passes it to `FromJson`, which checks the shape, then
 * each path, then the optional level range. Each check throws `SceneFileError` with the file's
 * name in front, so a caller never receives a partly filled list.
 */
#include "platform/scene/BuildList.h"

#include <optional>

#include "platform/core/Asset.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/JsonInteger.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneFileError.h"

namespace gb {

namespace {

const char* const kShape =
    "expected {\"scenes\": [\"scenes/Boot.json\", ...]} with an optional \"levelScenes\": {\"first\": i, "
    "\"last\": j}";

int LevelBound(const nlohmann::json& range, const char* key, const std::string& file) {
  // A missing key and a value that does not convert to a 32-bit integer both end as an empty
  // optional, and so share one message.
  std::optional<int> value = range.contains(key) ? Int32FromJson(range[key]) : std::nullopt;
  if (!value) throw SceneFileError(file + ": levelScenes." + key + ": expected a build index");
  return *value;
}

}  // namespace

BuildList BuildList::FromJson(const nlohmann::json& doc, const std::string& file) {
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    throw SceneFileError(file + ": " + kShape);
  for (const auto& [key, value] : doc.items())
    if (key != "scenes" && key != "levelScenes")
      throw SceneFileError(file + ": unknown key \"" + key + "\"; " + kShape);

  BuildList list;
  const nlohmann::json& scenes = doc["scenes"];
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    // Tested before `get<std::string>()`, which would otherwise throw the JSON library's own
    // exception instead of a `SceneFileError`.
    if (!scenes[i].is_string())
      throw SceneFileError(file + ": scene " + std::to_string(i) + ": expected a path, got " +
                           detail::JsonKind(scenes[i]));
    if (std::string problem = AssetReferenceProblem(scenes[i].get<std::string>()); !problem.empty())
      throw SceneFileError(file + ": scene " + std::to_string(i) + ": " + problem);
    list.scenes.push_back(scenes[i].get<std::string>());
  }

  // Without this key the bounds keep the defaults of `BuildList`.
  if (doc.contains("levelScenes")) {
    const nlohmann::json& range = doc["levelScenes"];
    if (!range.is_object())
      throw SceneFileError(file + ": levelScenes: expected {\"first\": i, \"last\": j}");
    list.firstLevel = LevelBound(range, "first", file);
    list.lastLevel = LevelBound(range, "last", file);
    const int count = static_cast<int>(list.scenes.size());
    // With 5 scenes, first 1 and last 4 pass, while last 5 is refused. A list of one scene has no
    // valid range, since last would have to be at least 1 and below 1.
    if (list.firstLevel < 1 || list.lastLevel < list.firstLevel || list.lastLevel >= count)
      throw SceneFileError(file + ": levelScenes " + detail::JsonKind(range) + ": expected 1 <= first <= last < " +
                           std::to_string(count) + " (the boot scene, build index 0, is no level)");
  }
  return list;
}

BuildList BuildList::Read(const std::string& path) {
  return FromJson(ReadJsonFile(path), path);
}

}  // namespace gb
