/*
 * Reads data assets and templates from JSON and caches them by normalised file path. Loading an
 * asset sets its fields through the type registry, and a field that names another asset comes back
 * into `LoadOrThrow`, so assets load depth first. `_loading` holds the chain being read, which
 * turns a cycle into an error instead of endless recursion. Only a finished asset enters the
 * cache, where it then waits for `PreloadNew`. Templates take a separate path and are cached as
 * parsed documents.
 */
#include "platform/scene/AssetDatabase.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/scene/JsonFile.h"
#include "platform/reflect/FieldFromFile.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneFileError.h"

namespace gb {
namespace {

// Fields of a data asset may name other assets; scene objects are out of their reach, since an
// asset outlives every scene.
class AssetFieldContext : public FieldReadContext {
public:
  explicit AssetFieldContext(AssetDatabase& assets) : _assets(assets) {}
  GameObject* ResolveObject(const nlohmann::json&) override {
    throw FieldError("a data asset cannot refer to scene objects");
  }
  Component* ResolveComponent(const nlohmann::json&, bool (*)(Component*)) override {
    throw FieldError("a data asset cannot refer to scene objects");
  }
  Asset* ResolveAsset(const std::string& path) override {
    if (std::string problem = AssetReferenceProblem(path); !problem.empty()) throw FieldError(problem);
    try {
      return &_assets.LoadOrThrow(path);
    } catch (const SceneFileError& e) {
      // Rethrown as a field error so that the `LoadOrThrow` reading the outer asset catches it,
      // takes its own file off `_loading` and adds the field that held the reference.
      throw FieldError(e.what());
    }
  }

private:
  AssetDatabase& _assets;
};

}  // namespace

void CollectReferences(const FieldInfo& field, const nlohmann::json& value, const std::string& prefix,
                       const FileLocation& where, std::vector<WrittenReference>& out) {
  // A reference field is a leaf: a string is recorded, any other value is passed over, and nothing
  // below it is searched.
  if (field.reference) {
    if (value.is_string()) out.push_back({prefix, where, field.reference, value.get<std::string>()});
    return;
  }
  const TypeInfo* record = field.structTypeId == typeid(void) ? nullptr
                                                              : TypeRegistry::Instance().FindByTypeId(field.structTypeId);
  if (!record) return;
  auto visit = [&](const nlohmann::json& object, const std::string& name) {
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (const FieldInfo* inner = record->FindField(it.key())) {
        // The location grows with the descent: for key "Sound" in the third element of "Items",
        // `name` is "Items[2]" and the field becomes "Items[2].Sound".
        FileLocation at = where;
        at.field = name + "." + it.key();
        CollectReferences(*inner, it.value(), prefix, at, out);
      }
    }
  };
  if (field.type == FieldType::List && value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) visit(value[i], where.field + "[" + std::to_string(i) + "]");
  } else {
    visit(value, where.field);
  }
}

AssetDatabase::AssetDatabase(std::string root) : _root(std::move(root)) {}
AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::FilePath(const std::string& path) const {
  // Normalising gives two spellings of a path one cache key: under root "assets", both
  // "data/Settings.json" and "data/../data/Settings.json" give "assets/data/Settings.json".
  // Joining with an absolute path drops the root.
  return (std::filesystem::path(_root) / path).lexically_normal().generic_string();
}

void AssetDatabase::LogLoadError(const std::string& error) { Log::Error(error); }

Asset* AssetDatabase::Load(const std::string& path, std::string& error) {
  try {
    return &LoadOrThrow(path);
  } catch (const SceneFileError& e) {
    error = e.what();
    return nullptr;
  }
}

Asset& AssetDatabase::LoadOrThrow(const std::string& path) {
  const std::string file = FilePath(path);
  // The cache is checked before the cycle test, so two assets may share a third; only a file still
  // being read counts as a cycle.
  if (auto it = _assets.find(file); it != _assets.end()) return *it->second;
  FileLocation where{file, "", "", "", ""};
  if (std::find(_loading.begin(), _loading.end(), file) != _loading.end())
    throw SceneFileError(where, "data assets refer to each other in a cycle");

  nlohmann::json json = ReadJsonFile(file);
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
    throw SceneFileError(where, "expected {\"type\": \"TypeName\", \"fields\": {...}}");
  for (auto it = json.begin(); it != json.end(); ++it)
    if (it.key() != "type" && it.key() != "fields") throw SceneFileError(where, "unknown key '" + it.key() + "'");
  const std::string typeName = json["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type || type->kind != TypeInfo::Kind::Asset || !type->createAsset)
    throw SceneFileError(where, "unknown data asset type '" + typeName + "'");
  const nlohmann::json fields = json.value("fields", nlohmann::json::object());
  if (!fields.is_object()) throw SceneFileError(where, "\"fields\" must be an object");

  std::unique_ptr<Asset> asset = type->createAsset();
  asset->SetName(std::filesystem::path(file).stem().string());
  std::string relative = std::filesystem::path(file).lexically_relative(
      std::filesystem::path(_root).lexically_normal()).generic_string();
  // Under root "assets", "assets/data/Settings.json" is stored as "data/Settings.json"; a file
  // outside the root keeps its full path.
  asset->SetPath(relative.empty() || relative.starts_with("..") ? file : relative);

  // Pushed only after the checks above, whose throws therefore need no clean-up; from here on each
  // way out through a field error must pop it.
  _loading.push_back(file);
  AssetFieldContext context(*this);
  // The registry's accessors cast from the most derived object, as the factory made it.
  void* target = dynamic_cast<void*>(asset.get());
  try {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      where.field = it.key();
      SetFieldFromFile(*type, target, it.key(), it.value(), context);
      CollectReferences(*type->FindField(it.key()), it.value(), "", where, _references);
    }
  } catch (const FieldError& e) {
    // Left on the list, the file would be reported as a cycle at the next attempt instead of being
    // read again.
    _loading.pop_back();
    throw SceneFileError(where, e.what());
  }
  _loading.pop_back();
  Asset& loaded = *_assets.emplace(file, std::move(asset)).first->second;
  // Assets first loaded through this one's fields were added during the loop above, so they stand
  // earlier in the list and are preloaded before it.
  _notPreloaded.push_back(&loaded);
  return loaded;
}

namespace {

// Every {"asset": path} inside a field value.
void CollectAssetPaths(const nlohmann::json& value, std::vector<std::string>& paths) {
  if (value.is_object()) {
    // Only an object whose single key is "asset" with a string value counts as a reference; other
    // objects and arrays are searched through.
    if (value.size() == 1 && value.contains("asset") && value["asset"].is_string()) {
      paths.push_back(value["asset"].get<std::string>());
      return;
    }
    for (const auto& item : value.items()) CollectAssetPaths(item.value(), paths);
  } else if (value.is_array()) {
    for (const auto& item : value) CollectAssetPaths(item, paths);
  }
}

}  // namespace

void AssetDatabase::LoadTemplateAndAssetsOrThrow(const std::string& path) {
  std::shared_ptr<const SceneDocument> document = LoadTemplateOrThrow(path);
  std::vector<std::string> assets;
  for (const ObjectEntry& entry : document->objects()) {
    for (const ComponentEntry& component : entry.components) CollectAssetPaths(component.fields, assets);
    for (const FieldOverride& change : entry.overrides) CollectAssetPaths(change.value, assets);
    // Nested templates are loaded before this template's own assets, and a failure in one of them
    // propagates to the caller.
    if (entry.isInstance()) LoadTemplateAndAssetsOrThrow(entry.templatePath);
  }
  std::string ignored;
  // The message is dropped because a failed load is not cached: the same error arises again when
  // an instance asks for the asset.
  for (const std::string& asset : assets) Load(asset, ignored);
}

void AssetDatabase::PreloadNew() {
  std::vector<Asset*> assets;
  // Swapping first lets a `Preload` that loads more assets append to the emptied list without
  // disturbing this loop; those assets wait for the next call.
  assets.swap(_notPreloaded);
  for (Asset* asset : assets) asset->Preload();
}

std::shared_ptr<const SceneDocument> AssetDatabase::LoadTemplateOrThrow(const std::string& path) {
  const std::string file = FilePath(path);
  if (auto it = _templates.find(file); it != _templates.end()) return it->second;
  auto doc = std::make_shared<const SceneDocument>(SceneDocument::Load(file));
  // Called for its check alone, and before caching, so a template that fails it is never handed
  // out from the cache.
  doc->TemplateRoot();
  _templates.emplace(file, doc);
  return doc;
}

}  // namespace gb
