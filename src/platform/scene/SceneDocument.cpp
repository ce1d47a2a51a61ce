/*
 * Turns the JSON of a scene or template file into checked ObjectEntry values. Parse goes through
 * the list in file order: ReadObject reads one entry, calling ReadTransform, ReadComponent and
 * ReadOverride for its nested parts, and the entry's id goes into an index. CheckParents runs only
 * once the whole list is in, so a child may stand before its parent. The first defect throws a
 * SceneFileError with the location known so far, and no partial document gets out. Component
 * fields and override values are kept as raw JSON without a check of their content.
 */
#include "platform/scene/SceneDocument.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/scene/JsonFile.h"
#include "platform/reflect/FieldCodec.h"

namespace gb {
namespace {

// The members of an object that `keys` names, picked in one pass over it (a scene reads a dozen
// keys of each of thousands of objects; looking each up by name cost more than reading it), and
// the first key it does not know. Every key of every level is checked against a list: a misspelt
// key would otherwise be read as "not given" and the object would silently get a default.
template <std::size_t N>
struct Members {
  // Null where the object lacks the key. The pointers, like `unknown`, lead into the parsed JSON,
  // so a Members must not outlive it.
  std::array<const nlohmann::json*, N> found{};
  const std::string* unknown = nullptr;

  // A key's place in `keys` is its slot, so the enum beside each use must list its names in the
  // same order: "rotation" in {"position", "rotation", "scale"} lands in found[1], which is
  // kRotation.
  Members(const nlohmann::json& object, const std::array<std::string_view, N>& keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      const std::string& key = it.key();
      std::size_t i = 0;
      while (i < N && keys[i] != key) ++i;
      if (i < N) found[i] = &*it;
      else if (!unknown) unknown = &key;
    }
  }
  const nlohmann::json* operator[](std::size_t i) const { return found[i]; }
  // Kept apart from the constructor so that a caller can first read what names the object, as
  // ReadObject does with id and name, and then report the bad key with it.
  void OnlyKnownKeys(const FileLocation& where, const std::string& what) const {
    if (unknown) throw SceneFileError(where, "unknown key '" + *unknown + "' in " + what);
  }
};

// The location is copied only for a message: a scene reads several values per object.
template <typename T>
T ReadValue(const nlohmann::json& v, const FileLocation& where, const char* key) {
  // A plain base context will do, as the types read through here (strings, numbers, flags,
  // vectors, rotations) hold no references.
  FieldReadContext noReferences;
  T out{};
  try {
    FieldCodec<T>::Read(v, out, noReferences);
  } catch (const FieldError& e) {
    FileLocation at = where;
    at.field = key;
    throw SceneFileError(at, e.what());
  }
  return out;
}

TransformEntry ReadTransform(const nlohmann::json& v, const FileLocation& where) {
  if (!v.is_object()) {
    FileLocation at = where;
    at.field = "transform";
    throw SceneFileError(at, "expected an object, got " + detail::JsonKind(v));
  }
  enum { kPosition, kRotation, kScale };
  const Members<3> m(v, {"position", "rotation", "scale"});
  m.OnlyKnownKeys(where, "transform");
  TransformEntry t;
  if (auto* p = m[kPosition]) t.position = ReadValue<glm::vec3>(*p, where, "transform.position");
  if (auto* r = m[kRotation]) t.rotation = ReadValue<glm::quat>(*r, where, "transform.rotation");
  if (auto* s = m[kScale]) t.scale = ReadValue<glm::vec3>(*s, where, "transform.scale");
  return t;
}

ComponentEntry ReadComponent(const nlohmann::json& v, std::size_t index, const FileLocation& where) {
  FileLocation at = where;
  // Until the type has been read, the component can only be named by its position, such as
  // "components[2]".
  at.field = "components[" + std::to_string(index) + "]";
  if (!v.is_object()) throw SceneFileError(at, "expected an object, got " + detail::JsonKind(v));
  enum { kType, kEnabled, kFields };
  const Members<3> m(v, {"type", "enabled", "fields"});
  m.OnlyKnownKeys(at, "a component");
  ComponentEntry c;
  auto* type = m[kType];
  if (!type) throw SceneFileError(at, "a component needs a \"type\"");
  c.type = ReadValue<std::string>(*type, where, "type");
  // From here on messages name the component by its type. The list position is cleared so that it
  // does not stay behind as the field.
  at.field.clear();
  at.component = c.type;
  if (auto* e = m[kEnabled]) c.enabled = ReadValue<bool>(*e, at, "enabled");
  if (auto* f = m[kFields]) {
    if (!f->is_object()) throw SceneFileError(at, "\"fields\" must be an object, got " + detail::JsonKind(*f));
    c.fields = *f;
  }
  return c;
}

FieldOverride ReadOverride(const nlohmann::json& v, std::size_t index, const FileLocation& where) {
  FileLocation at = where;
  at.field = "overrides[" + std::to_string(index) + "]";
  if (!v.is_object()) throw SceneFileError(at, "expected an object, got " + detail::JsonKind(v));
  enum { kObject, kComponent, kField, kValue };
  const Members<4> m(v, {"object", "component", "field", "value"});
  m.OnlyKnownKeys(at, "an override");
  FieldOverride o;
  if (auto* object = m[kObject]) o.object = ReadValue<std::string>(*object, where, "overrides.object");
  auto* component = m[kComponent];
  auto* field = m[kField];
  auto* value = m[kValue];
  // Tests whether the keys are present, not what they hold, so an explicit null counts as a given
  // value and is kept.
  if (!component || !field || !value) throw SceneFileError(at, "an override needs \"component\", \"field\" and \"value\"");
  o.component = ReadValue<std::string>(*component, where, "overrides.component");
  o.field = ReadValue<std::string>(*field, where, "overrides.field");
  o.value = *value;
  return o;
}

// The order of the reads matters for messages: the id comes first, then the name, and `where`
// takes up each one, so that every later error can say which object it concerns. Before the id is
// known, only the list index can.
ObjectEntry ReadObject(const nlohmann::json& v, std::size_t index, const std::string& file) {
  FileLocation where{file, "", "", "", ""};
  if (!v.is_object())
    throw SceneFileError(where, "objects[" + std::to_string(index) + "]: expected an object, got " + detail::JsonKind(v));
  enum { kId, kName, kTag, kLayer, kActive, kParent, kTransform, kComponents, kTemplate, kOverrides };
  const Members<10> m(v, {"id", "name", "tag", "layer", "active", "parent", "transform", "components", "template",
                          "overrides"});
  ObjectEntry o;
  auto* id = m[kId];
  if (!id || !id->is_string() || id->get_ref<const std::string&>().empty())
    throw SceneFileError(where, "objects[" + std::to_string(index) + "] needs an \"id\" (a non-empty string)");
  o.id = id->get_ref<const std::string&>();
  where.objectId = o.id;
  // References use '/' to step into a template instance, so IdScope::Find would split such an id
  // and never find the object.
  if (o.id.find('/') != std::string::npos) throw SceneFileError(where, "an id may not contain '/'");
  if (auto* name = m[kName]) o.name = ReadValue<std::string>(*name, where, "name");
  where.objectName = o.name.value_or("");
  m.OnlyKnownKeys(where, "an object");
  if (auto* tag = m[kTag]) o.tag = ReadValue<std::string>(*tag, where, "tag");
  if (auto* layer = m[kLayer]) {
    o.layer = ReadValue<int>(*layer, where, "layer");
    if (*o.layer < 0 || *o.layer > 31)
      throw SceneFileError(FileLocation{file, o.id, where.objectName, "", "layer"}, "expected a layer 0..31, got " +
                                                                                         std::to_string(*o.layer));
  }
  if (auto* active = m[kActive]) o.active = ReadValue<bool>(*active, where, "active");
  if (auto* parent = m[kParent]) o.parent = ReadValue<std::string>(*parent, where, "parent");
  if (auto* t = m[kTransform]) o.transform = ReadTransform(*t, where);
  if (auto* t = m[kTemplate]) {
    o.templatePath = ReadValue<std::string>(*t, where, "template");
    if (o.templatePath.empty()) throw SceneFileError(FileLocation{file, o.id, where.objectName, "", "template"}, "empty path");
  }
  auto* components = m[kComponents];
  auto* overrides = m[kOverrides];
  // Presence decides here too: even an empty "components" list is refused on an instance.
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
  // `file` is moved from here on, so everything below takes the name from doc._file.
  doc._file = std::move(file);
  FileLocation where{doc._file, "", "", "", ""};
  if (!json.is_object()) throw SceneFileError(where, "expected {\"objects\": [...]}");
  const Members<1> m(json, {"objects"});
  if (!m[0] || !m[0]->is_array()) throw SceneFileError(where, "expected {\"objects\": [...]}");
  m.OnlyKnownKeys(where, "the file");
  const nlohmann::json& objects = *m[0];
  doc._objects.reserve(objects.size());
  doc._indexById.reserve(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    ObjectEntry entry = ReadObject(objects[i], i, doc._file);
    // `emplace` keeps the existing entry on a duplicate, so it->second is the earlier object's
    // index: for ids a, b, a the third is refused and the message names objects[0]. As each round
    // appends one entry or throws, `i` is also the entry's index in _objects.
    if (auto [it, fresh] = doc._indexById.emplace(entry.id, i); !fresh)
      throw SceneFileError(doc.LocationOf(entry), "duplicate id (objects[" + std::to_string(it->second) + "] has it too)");
    doc._objects.push_back(std::move(entry));
  }
  doc.CheckParents();
  return doc;
}

SceneDocument SceneDocument::Load(const std::string& filePath) { return Parse(ReadJsonFile(filePath), filePath); }

// Null when no object has the id. The pointer leads into the document's own list, so it must not
// outlive the document.
const ObjectEntry* SceneDocument::Find(const std::string& id) const {
  auto it = _indexById.find(id);
  return it == _indexById.end() ? nullptr : &_objects[it->second];
}

// Works in two steps: first each parent id becomes an index, and a missing one throws; then the
// chains are walked to find cycles. An object that is its own parent is a cycle of length one.
void SceneDocument::CheckParents() const {
  auto at = [this](const ObjectEntry& o) {
    FileLocation where = LocationOf(o);
    where.field = "parent";
    return where;
  };
  // The largest size_t, which no list index can reach, so it can stand for "no parent".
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
    // Ends at a root, at a finished object or at one of this walk. With a under b, b under c and c
    // under b, the walk from a marks a, b, c and comes back to b.
    while (up != kRoot && marks[up] == Mark::Unvisited) {
      marks[up] = Mark::OnWalk;
      walk.push_back(up);
      up = parentOf[up];
    }
    if (up != kRoot && marks[up] == Mark::OnWalk) {
      // A cycle through thousands of objects is named by its first few.
      constexpr int kShown = 8;
      // Starts at the object met twice, so objects that only lead into the cycle are left out: the
      // example above gives "b -> c -> b".
      std::string chain = _objects[up].id;
      std::size_t step = up;
      int length = 0;
      do {
        step = parentOf[step];
        // The closing id is shown whatever the length. A cycle of 10 prints its first id, seven
        // more, "...", the first id again and "(10 objects)"; a cycle of 8 is printed whole.
        if (++length < kShown || step == up) chain += " -> " + _objects[step].id;
        else if (length == kShown) chain += " -> ...";
      } while (step != up);
      if (length > kShown) chain += " (" + std::to_string(length) + " objects)";
      throw SceneFileError(at(_objects[up]), "parent cycle " + chain);
    }
    // Marking the whole walk Done lets later walks stop here, which keeps the total work linear in
    // the number of objects.
    for (std::size_t i : walk) marks[i] = Mark::Done;
  }
}

// The scan goes on after the first root, since a second one is an error. CheckParents has ruled
// out missing parents and cycles in a parsed document, so finding no root means that its list is
// empty.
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

// Component and field stay empty for the caller to fill in, as CheckParents does with "parent".
FileLocation SceneDocument::LocationOf(const ObjectEntry& entry) const {
  return FileLocation{_file, entry.id, entry.name.value_or(""), "", ""};
}

}  // namespace gb
