/*
 * Loads a JSON object into a map and answers typed lookups from it. Both loaders lead to one
 * parsing step that empties the map before checking anything, so a failed load leaves no older
 * values behind. Getters find the stored value, test its JSON type and otherwise return the
 * caller's default. A set of already reported keys, shared by the getters, keeps repeated lookups
 * from flooding the log.
 */
#include "platform/publisher/RemoteConfig.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "platform/files/FileText.h"
#include "platform/files/JsonText.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/JsonInteger.h"

namespace gb {

bool RemoteConfig::LoadFile(const std::filesystem::path& path) {
  FileText file = FileText::Read(path, kMaxBytes);
  if (!file) {
    // Parse is not reached on this path, so the old values have to be dropped here.
    Clear();
    Log::Warning("Remote config: " + path.string() + " " + file.problem + "; using built-in defaults");
    return false;
  }
  return Parse(file.text, path.string());
}

bool RemoteConfig::LoadJson(std::string_view text) { return Parse(text, "JSON text"); }

bool RemoteConfig::Parse(std::string_view text, std::string_view source) {
  Clear();
  // Text given to LoadJson has not passed the file reader's limit, so the size is tested here too;
  // exactly 1048576 bytes is still accepted.
  if (text.size() > kMaxBytes) {
    Log::Warning("Remote config: " + std::string(source) + " is larger than " + std::to_string(kMaxBytes >> 20) +
                 " MiB; using built-in defaults");
    return false;
  }
  JsonTextResult<nlohmann::json> values = ParseJsonText(text, kMaxDepth);
  if (!values) {
    Log::Warning("Remote config: " + std::string(source) + " is not valid JSON (" + WithoutLibraryId(values.error) +
                 "); using built-in defaults");
    return false;
  }
  if (!values.value.is_object()) {
    Log::Warning("Remote config: " + std::string(source) +
                 " is not a JSON object of key -> value; using built-in defaults");
    return false;
  }
  for (auto& [key, value] : values.value.items()) _values.emplace(key, std::move(value));
  return true;
}

void RemoteConfig::Set(std::string_view key, nlohmann::json value) {
  _values.insert_or_assign(std::string(key), std::move(value));
  if (auto it = _warned.find(key); it != _warned.end()) _warned.erase(it);
}

void RemoteConfig::Clear() {
  _values.clear();
  _warned.clear();
}

// A stored JSON null counts as present, although every getter then warns and returns its default.
bool RemoteConfig::Has(std::string_view key) const {
  return Find(key) != nullptr;
}

// The pointer leads into the map, so it must not be kept across Clear or another load.
const nlohmann::json* RemoteConfig::Find(std::string_view key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

void RemoteConfig::WarnWrongType(std::string_view key, const nlohmann::json& value,
                                 std::string_view expected) {
  // One emplace both tests and records the key. The mark belongs to the key, not to the expected
  // type: after a warning from GetInt, a failing GetString on the same key stays silent.
  if (!_warned.emplace(key).second) return;
  // Values can be whole JSON documents; the start is enough to recognise one.
  Log::Warning("Remote config: " + std::string(key) + " holds " + detail::JsonKind(value) + " (" +
               value.type_name() + "), not " + std::string(expected) + "; using the default");
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return defaultValue;
  if (!value->is_boolean()) {
    WarnWrongType(key, *value, "a bool");
    return defaultValue;
  }
  return value->get<bool>();
}

double RemoteConfig::GetDouble(std::string_view key, double defaultValue) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return defaultValue;
  if (!value->is_number()) {
    WarnWrongType(key, *value, "a number");
    return defaultValue;
  }
  return value->get<double>();
}

std::int32_t RemoteConfig::GetInt(std::string_view key, std::int32_t defaultValue) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return defaultValue;
  // Type and range are tested together: 20.0 gives 20, while 20.5 and 2147483648 give none and end
  // in the warning.
  if (std::optional<std::int32_t> n = Int32FromJson(*value)) return *n;
  WarnWrongType(key, *value, "a 32-bit integer");
  return defaultValue;
}

std::string RemoteConfig::GetString(std::string_view key, std::string defaultValue) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return defaultValue;
  if (!value->is_string()) {
    WarnWrongType(key, *value, "a string");
    return defaultValue;
  }
  return value->get<std::string>();
}

}  // namespace gb
