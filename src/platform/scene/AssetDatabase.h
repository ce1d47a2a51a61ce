#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Asset.h"
#include "platform/scene/SceneFileError.h"

namespace gb {

class SceneDocument;
struct FieldReference;

/// A field value written in a file that names something outside it (`FieldReference`): where it
/// was written, what it names and the value. The asset checker follows each.
struct WrittenReference {
  std::string prefix;  ///< the template instances the value sits in, for messages
  FileLocation where;
  const FieldReference* kind = nullptr;
  std::string value;
};

struct FieldInfo;
/// Adds the references in `value`, written for `field` at `where`, to `out`: the field's own, or
/// those of the record fields inside it ("ConfigBreakFree.BreakFreeFX", "Items[2].Sound").
void CollectReferences(const FieldInfo& field, const nlohmann::json& value, const std::string& prefix,
                       const FileLocation& where, std::vector<WrittenReference>& out);

/// The data assets and parsed templates of one engine, each read from its file once and kept for
/// as long as the database lives (the engine's: the whole run). Paths are relative to the asset
/// root ("data/Settings.json"); an absolute path is taken as it is.
///
/// A data-asset file is {"type": "Settings", "fields": {...}}: a registered asset type and
/// values for its fields, which may refer to other assets ({"asset": path}) but not to scene
/// objects. The asset's name is the file stem.
class AssetDatabase {
public:
  explicit AssetDatabase(std::string root = "assets");
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  /// Set it before loading: assets already loaded stay under the root they came from.
  void SetRoot(std::string root) { _root = std::move(root); }
  const std::string& root() const { return _root; }
  /// The file behind a path: `<root>/<path>`, or `path` itself when absolute.
  std::string FilePath(const std::string& path) const;

  /// The data asset at `path`, loaded on first request. Null on failure, with `error` naming the
  /// file and the field at fault; a failed load is not remembered, so it is retried next time.
  Asset* Load(const std::string& path, std::string& error);
  /// As above, typed; logs an error and gives null when the file fails or holds another type.
  template <typename T>
  T* Load(const std::string& path) {
    std::string error;
    Asset* asset = Load(path, error);
    T* typed = dynamic_cast<T*>(asset);
    if (asset && !typed) error = FilePath(path) + ": holds a data asset of another type";
    if (!typed) LogLoadError(error);
    return typed;
  }
  /// Throwing form for the loaders (SceneFileError).
  Asset& LoadOrThrow(const std::string& path);
  /// The parsed template file at `path`, read once and checked to have exactly one root object;
  /// throws SceneFileError on failure.
  std::shared_ptr<const SceneDocument> LoadTemplateOrThrow(const std::string& path);

  /// Reads a template that code will instantiate later (a thrown object), with the data assets its
  /// fields name ({"asset": path}) and the templates it nests, so that its first instance reads
  /// nothing. Throws SceneFileError as LoadTemplateOrThrow does; an asset that fails to load is
  /// left for the instance to report.
  void LoadTemplateAndAssetsOrThrow(const std::string& path);
  /// Calls `Preload` of every asset loaded since the last call (the scene manager, once a scene
  /// is built).
  void PreloadNew();

  /// Data assets loaded so far.
  std::size_t assetCount() const { return _assets.size(); }
  /// The references to other files (and shaders) written in the data assets loaded so far.
  const std::vector<WrittenReference>& references() const { return _references; }

private:
  static void LogLoadError(const std::string& error);

  std::string _root;
  std::map<std::string, std::unique_ptr<Asset>> _assets;  // by normalised file path
  std::map<std::string, std::shared_ptr<const SceneDocument>> _templates;
  std::vector<std::string> _loading;  // assets being read, to refuse a cycle of asset references
  std::vector<Asset*> _notPreloaded;  // loaded since the last PreloadNew
  std::vector<WrittenReference> _references;
};

}  // namespace gb
