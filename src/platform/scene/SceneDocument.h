#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/SceneFileError.h"

namespace gb {

/// One component of an object entry: its registered type and the field values the file gives.
struct ComponentEntry {
  std::string type;
  bool enabled = true;
  nlohmann::json fields = nlohmann::json::object();
};

/// A field value that a template instance sets on one of the template's objects.
struct FieldOverride {
  std::string object;  ///< id inside the template ("gun/barrel" reaches into a nested one); empty: its root
  std::string component;
  std::string field;
  nlohmann::json value;
};

/// The parts of a transform a file gives; what it leaves out keeps its default (or, for a
/// template instance, the template root's own value).
struct TransformEntry {
  std::optional<glm::vec3> position;
  std::optional<glm::quat> rotation;
  std::optional<glm::vec3> scale;
};

/// One entry of "objects": a plain object with components, or an instance of a template file.
struct ObjectEntry {
  std::string id;
  std::optional<std::string> name;  ///< default: the id (an instance: the template root's name)
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::string parent;        ///< id in the same file; empty for a root
  TransformEntry transform;
  std::string templatePath;  ///< relative to the asset root; empty for a plain object
  std::vector<ComponentEntry> components;
  std::vector<FieldOverride> overrides;

  bool isInstance() const { return !templatePath.empty(); }
};

/// A scene or template file, parsed and checked for shape: known keys, value kinds, unique ids,
/// parents that exist and form no cycle. Component types and field values are the builder's
/// business, since they need the type registry and the other objects.
class SceneDocument {
public:
  /// Throws SceneFileError naming `file`, the object and the key at fault.
  static SceneDocument Parse(const nlohmann::json& json, std::string file);
  /// Reads and parses a file; throws SceneFileError.
  static SceneDocument Load(const std::string& filePath);

  /// The file the document came from, as given to `Parse`/`Load` (used in messages).
  const std::string& file() const { return _file; }
  /// Entries in file order.
  const std::vector<ObjectEntry>& objects() const { return _objects; }
  const ObjectEntry* Find(const std::string& id) const;
  /// The one entry without a parent. Throws SceneFileError unless there is exactly one, as a
  /// template must have.
  const ObjectEntry& TemplateRoot() const;
  /// File, id and name of an entry, for messages.
  FileLocation LocationOf(const ObjectEntry& entry) const;

private:
  void CheckParents() const;

  std::string _file;
  std::vector<ObjectEntry> _objects;
  std::unordered_map<std::string, std::size_t> _index;  // id -> position in _objects
};

}  // namespace gb
