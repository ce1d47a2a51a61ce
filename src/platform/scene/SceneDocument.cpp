#include "platform/scene/SceneDocument.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/files/JsonFile.h"
#include "platform/reflect/FieldCodec.h"

namespace gb {
namespace {

// Every key of every level is checked against a list: a misspelt key would otherwise be read as
// "not given" and the object would silently get a default.
void OnlyKeys(const nlohmann::json& object, std::initializer_list<const char*> known, const FileLocation& where,
              const std::string& what) {
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
      throw SceneFileError(where, "unknown key '" + it.key() + "' in " + what);
}

const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

template <typename T>
T ReadValue(const nlohmann::json& v, FileLocation where, const std::string& key) {
  where.field = key;
  FieldReadContext noReferences;
  T out{};
  try {
    FieldCodec<T>::Read(v, out, noReferences);
  } catch (const FieldError& e) {
    throw SceneFileError(where, e.what());
  }
  return out;
}

TransformEntry ReadTransform(const nlohmann::json& v, const FileLocation& where) {
  FileLocation at = where;
  at.field = "transform";
  if (!v.is_object()) throw SceneFileError(at, "expected an object, got " + detail::JsonKind(v));
  OnlyKeys(v, {"position", "rotation", "scale"}, where, "transform");
  TransformEntry t;
  if (auto* p = Member(v, "position")) t.position = ReadValue<glm::vec3>(*p, where, "transform.position");
  if (auto* r = Member(v, "rotation")) t.rotation = ReadValue<glm::quat>(*r, where, "transform.rotation");
  if (auto* s = Member(v, "scale")) t.scale = ReadValue<glm::vec3>(*s, where, "transform.scale");
  return t;
}

ComponentEntry ReadComponent(const nlohmann::json& v, std::size_t index, const FileLocation& where) {
  FileLocation at = where;
  at.field = "components[" + std::to_string(index) + "]";
  if (!v.is_object()) throw SceneFileError(at, "expected an object, got " + detail::JsonKind(v));
  OnlyKeys(v, {"type", "enabled", "fields"}, at, "a component");
  ComponentEntry c;
  auto* type = Member(v, "type");
  if (!type) throw SceneFileError(at, "a component needs a \"type\"");
  c.type = ReadValue<std::string>(*type, where, "type");
  at.field.clear();
  at.component = c.type;
  if (auto* e = Member(v, "enabled")) c.enabled = ReadValue<bool>(*e, at, "enabled");
  if (auto* f = Member(v, "fields")) {
    if (!f->is_object()) throw SceneFileError(at, "\"fields\" must be an object, got " + detail::JsonKind(*f));
    c.fields = *f;
  }
  return c;
}

FieldOverride ReadOverride(const nlohmann::json& v, std::size_t index, const FileLocation& where) {
  FileLocation at = where;
  at.field = "overrides[" + std::to_string(index) + "]";
  if (!v.is_object()) throw SceneFileError(at, "expected an object, got " + detail::JsonKind(v));
  OnlyKeys(v, {"object", "component", "field", "value"}, at, "an override");
  FieldOverride o;
  if (auto* object = Member(v, "object")) o.object = ReadValue<std::string>(*object, where, "overrides.object");
  auto* component = Member(v, "component");
  auto* field = Member(v, "field");
  auto* value = Member(v, "value");
  if (!component || !field || !value) throw SceneFileError(at, "an override needs \"component\", \"field\" and \"value\"");
  o.component = ReadValue<std::string>(*component, where, "overrides.component");
  o.field = ReadValue<std::string>(*field, where, "overrides.field");
  o.value = *value;
  return o;
}

ObjectEntry ReadObject(const nlohmann::json& v, std::size_t index, const std::string& file) {
  FileLocation where{file, "", "", "", ""};
  if (!v.is_object())
    throw SceneFileError(where, "objects[" + std::to_string(index) + "]: expected an object, got " + detail::JsonKind(v));
  ObjectEntry o;
  auto* id = Member(v, "id");
  if (!id || !id->is_string() || id->get<std::string>().empty())
    throw SceneFileError(where, "objects[" + std::to_string(index) + "] needs an \"id\" (a non-empty string)");
  o.id = id->get<std::string>();
  where.objectId = o.id;
  if (o.id.find('/') != std::string::npos) throw SceneFileError(where, "an id may not contain '/'");
  if (auto* name = Member(v, "name")) o.name = ReadValue<std::string>(*name, where, "name");
  where.objectName = o.name.value_or("");
  OnlyKeys(v, {"id", "name", "tag", "layer", "active", "parent", "transform", "components", "template", "overrides"},
           where, "an object");
  if (auto* tag = Member(v, "tag")) o.tag = ReadValue<std::string>(*tag, where, "tag");
  if (auto* layer = Member(v, "layer")) {
    o.layer = ReadValue<int>(*layer, where, "layer");
    if (*o.layer < 0 || *o.layer > 31)
      throw SceneFileError(FileLocation{file, o.id, where.objectName, "", "layer"}, "expected a layer 0..31, got " +
                                                                                         std::to_string(*o.layer));
  }
  if (auto* active = Member(v, "active")) o.active = ReadValue<bool>(*active, where, "active");
  if (auto* parent = Member(v, "parent")) o.parent = ReadValue<std::string>(*parent, where, "parent");
  if (auto* t = Member(v, "transform")) o.transform = ReadTransform(*t, where);
  if (auto* t = Member(v, "template")) {
    o.templatePath = ReadValue<std::string>(*t, where, "template");
    if (o.templatePath.empty()) throw SceneFileError(FileLocation{file, o.id, where.objectName, "", "template"}, "empty path");
  }
  auto* components = Member(v, "components");
  auto* overrides = Member(v, "overrides");
  if (o.isInstance() && components)
    throw SceneFileError(where, "a template instance takes \"overrides\", not \"components\"");
  if (!o.isInstance() && overrides) throw SceneFileError(where, "\"overrides\" needs a \"template\"");
  if (components) {
    if (!components->is_array()) throw SceneFileError(where, "\"components\" must be a list");
    for (std::size_t i = 0; i < components->size(); ++i) o.components.push_back(ReadComponent((*components)[i], i, where));
  }
  if (overrides) {
    if (!overrides->is_array()) throw SceneFileError(where, "\"overrides\" must be a list");
    for (std::size_t i = 0; i < overrides->size(); ++i) o.overrides.push_back(ReadOverride((*overrides)[i], i, where));
  }
  return o;
}

}  // namespace

SceneDocument SceneDocument::Parse(const nlohmann::json& json, std::string file) {
  SceneDocument doc;
  doc._file = std::move(file);
  FileLocation where{doc._file, "", "", "", ""};
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
    throw SceneFileError(where, "expected {\"objects\": [...]}");
  OnlyKeys(json, {"objects"}, where, "the file");
  const nlohmann::json& objects = json["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    ObjectEntry entry = ReadObject(objects[i], i, doc._file);
    if (auto [it, fresh] = doc._indexById.emplace(entry.id, i); !fresh)
      throw SceneFileError(doc.LocationOf(entry), "duplicate id (objects[" + std::to_string(it->second) + "] has it too)");
    doc._objects.push_back(std::move(entry));
  }
  doc.CheckParents();
  return doc;
}

SceneDocument SceneDocument::Load(const std::string& filePath) { return Parse(ReadJsonFile(filePath), filePath); }

const ObjectEntry* SceneDocument::Find(const std::string& id) const {
  auto it = _indexById.find(id);
  return it == _indexById.end() ? nullptr : &_objects[it->second];
}

void SceneDocument::CheckParents() const {
  auto at = [this](const ObjectEntry& o) {
    FileLocation where = LocationOf(o);
    where.field = "parent";
    return where;
  };
  constexpr std::size_t kRoot = static_cast<std::size_t>(-1);
  std::vector<std::size_t> parentOf(_objects.size(), kRoot);
  for (std::size_t i = 0; i < _objects.size(); ++i) {
    const ObjectEntry& o = _objects[i];
    if (o.parent.empty()) continue;
    auto parent = _indexById.find(o.parent);
    if (parent == _indexById.end()) throw SceneFileError(at(o), "no object '" + o.parent + "' in this file");
    parentOf[i] = parent->second;
  }
  // Each object is walked up once: a walk stops at the first object an earlier walk finished,
  // and comes back on itself exactly when it meets an object of its own walk.
  enum class Mark : unsigned char { Unvisited, OnWalk, Done };
  std::vector<Mark> marks(_objects.size(), Mark::Unvisited);
  std::vector<std::size_t> walk;
  for (std::size_t start = 0; start < _objects.size(); ++start) {
    walk.clear();
    std::size_t up = start;
    while (up != kRoot && marks[up] == Mark::Unvisited) {
      marks[up] = Mark::OnWalk;
      walk.push_back(up);
      up = parentOf[up];
    }
    if (up != kRoot && marks[up] == Mark::OnWalk) {
      // A cycle through thousands of objects is named by its first few.
      constexpr int kShown = 8;
      std::string chain = _objects[up].id;
      std::size_t step = up;
      int length = 0;
      do {
        step = parentOf[step];
        if (++length < kShown || step == up) chain += " -> " + _objects[step].id;
        else if (length == kShown) chain += " -> ...";
      } while (step != up);
      if (length > kShown) chain += " (" + std::to_string(length) + " objects)";
      throw SceneFileError(at(_objects[up]), "parent cycle " + chain);
    }
    for (std::size_t i : walk) marks[i] = Mark::Done;
  }
}

const ObjectEntry& SceneDocument::TemplateRoot() const {
  const ObjectEntry* root = nullptr;
  for (const ObjectEntry& o : _objects) {
    if (!o.parent.empty()) continue;
    if (root)
      throw SceneFileError(FileLocation{_file, "", "", "", ""}, "a template has exactly one root object; '" + root->id +
                                                                    "' and '" + o.id + "' both have no parent");
    root = &o;
  }
  if (!root) throw SceneFileError(FileLocation{_file, "", "", "", ""}, "a template has exactly one root object; it has none");
  return *root;
}

FileLocation SceneDocument::LocationOf(const ObjectEntry& entry) const {
  return FileLocation{_file, entry.id, entry.name.value_or(""), "", ""};
}

}  // namespace gb
