#pragma once

#include <string>
#include <unordered_map>

#include "platform/reflect/FieldCodec.h"

namespace gb {

class AssetDatabase;

/// The ids of one file as built: the objects of a scene, or of one instance of a template.
struct IdScope {
  std::string file;
  std::unordered_map<std::string, GameObject*> objects;       ///< an instance's id maps to its root
  std::unordered_map<std::string, const IdScope*> instances;  ///< id of a template instance -> that template's ids

  /// The object at "id", or at "instance/id" inside a nested template. Throws FieldError.
  GameObject& Find(const std::string& path) const;
};

/// Resolves the references in field values written in one file: {"ref": "id"} to objects of the
/// same file, {"ref": "id", "component": "Type"} to their components, {"asset": path} through
/// the asset database. Every failure is a FieldError that says what is missing.
class FileReferenceResolver : public FieldReadContext {
public:
  FileReferenceResolver(const IdScope& scope, AssetDatabase& assets) : _scope(scope), _assets(assets) {}

  GameObject* ResolveObject(const nlohmann::json& ref) override;
  Component* ResolveComponent(const nlohmann::json& ref, bool (*accepts)(Component*)) override;
  Asset* ResolveAsset(const std::string& path) override;

private:
  const IdScope& _scope;
  AssetDatabase& _assets;
};

}  // namespace gb
