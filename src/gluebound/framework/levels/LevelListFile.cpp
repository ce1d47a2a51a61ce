/*
 * Converts between the level list's JSON text and SceneWrapper entries. Parsing checks size, JSON
 * syntax and overall shape first, then sets each entry's fields through the registered type table;
 * the first fault ends it with a message and no partial list. Writing goes through the JSON helper
 * instead of that table.
 */
#include "gluebound/framework/levels/LevelListFile.h"

#include "gluebound/framework/helpers/JsonHelper.h"
#include "platform/files/JsonText.h"
#include "platform/reflect/FieldFromFile.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

std::optional<std::vector<SceneWrapper>> LevelListFile::Parse(std::string_view text, std::string& error) {
  if (text.size() > kMaxBytes) {
    error = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
    return std::nullopt;
  }
  // The file, the list, an entry and its values.
  gb::JsonTextResult<nlohmann::json> json = gb::ParseJsonText(text, 4);
  if (!json) {
    error = "not valid JSON (" + gb::WithoutLibraryId(json.error) + ")";
    return std::nullopt;
  }
  const nlohmann::json& doc = json.value;
  if (!doc.is_object() || !doc.contains("Items") || !doc["Items"].is_array()) {
    error = "expected an object with an \"Items\" array";
    return std::nullopt;
  }
  // The table is looked up at run time, so parsing depends on the registration of SceneWrapper
  // having run.
  const gb::TypeInfo* type = gb::TypeRegistry::Instance().FindByTypeId(typeid(SceneWrapper));
  if (!type) {
    error = "the level entry type is not registered";
    return std::nullopt;
  }
  const nlohmann::json& items = doc["Items"];
  // Entries start with their default values, which remain for keys the file omits. An empty
  // "Items" array yields an empty list, which is a success and differs from nullopt.
  std::vector<SceneWrapper> levels(items.size());
  gb::FieldReadContext noReferences;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string where = "Items[" + std::to_string(i) + "]";
    if (!items[i].is_object()) {
      error = where + ": expected an object, got " + gb::detail::JsonKind(items[i]);
      return std::nullopt;
    }
    for (auto it = items[i].begin(); it != items[i].end(); ++it) {
      // A misspelt key would otherwise leave its field at the default without a word.
      if (!type->FindField(it.key())) {
        error = where + ": unknown key \"" + it.key() + "\"";
        return std::nullopt;
      }
      try {
        gb::SetFieldFromFile(*type, &levels[i], it.key(), it.value(), noReferences);
      } catch (const gb::FieldError& e) {
        // Names the exact place, for example "Items[3].ix: " followed by the field error.
        error = where + "." + it.key() + ": " + e.what();
        return std::nullopt;
      }
    }
  }
  return levels;
}

std::string LevelListFile::Write(const std::vector<SceneWrapper>& levels) { return JsonHelper::ToJson(levels, true); }

}  // namespace gluebound
