#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/AssetDatabase.h"
#include "platform/scene/FileReferenceResolver.h"
#include "platform/scene/SceneFileError.h"

namespace gb {

class Component;
class Engine;
class GameObject;
class Scene;
class SceneDocument;
struct ObjectEntry;
struct TypeInfo;

/// Builds the objects of a scene file, or of one template instance, into a scene without running
/// any hook. Two passes: `AddScene`/`AddTemplate` make every object and component (expanding
/// nested templates), then `SetFields` sets every field value in file order, template values
/// before the overrides of their instance, so references may point forward. Nothing runs until
/// `Complete`; a builder that is destroyed without completing throws everything away.
class SceneObjectBuilder {
public:
  SceneObjectBuilder(Engine& engine, Scene& scene);
  ~SceneObjectBuilder();
  SceneObjectBuilder(const SceneObjectBuilder&) = delete;
  SceneObjectBuilder& operator=(const SceneObjectBuilder&) = delete;

  /// Makes every object of a scene document. The document must outlive the builder. Throws
  /// SceneFileError.
  void AddScene(const SceneDocument& document);
  /// Makes one instance of the template file at `path` (relative to the asset root) and returns
  /// its root. Throws SceneFileError.
  GameObject& AddTemplate(const std::string& path);
  /// Sets every field value gathered by the calls above. Throws SceneFileError.
  void SetFields();
  /// Runs `Awake`/`OnEnable` of everything built (parents first) and hands it to the engine.
  void Complete();
  /// Deletes everything built, without hooks. Done by the destructor unless completed.
  void Discard();

  /// Every object built so far, parents before children.
  std::vector<GameObject*> ParentFirst() const;
  /// The references to other files (and shaders) among the field values set so far.
  const std::vector<WrittenReference>& references() const { return _references; }

private:
  struct PendingField {
    std::string prefix;  // the template instances this value sits in, for messages
    FileLocation where;
    const IdScope* scope;  // ids that references in the value resolve against
    const TypeInfo* type;
    Component* component;
    std::string field;
    const nlohmann::json* value;  // inside a document the builder keeps alive
  };

  IdScope& BuildDocument(const SceneDocument& document);
  GameObject& BuildPlain(const SceneDocument& document, const ObjectEntry& entry, IdScope& scope);
  GameObject& BuildInstance(const SceneDocument& document, const ObjectEntry& entry, IdScope& scope);
  void QueueOverrides(const SceneDocument& document, const ObjectEntry& entry, const IdScope& outer,
                      const IdScope& inner, GameObject& root);
  const TypeInfo& ComponentType(const std::string& name, const FileLocation& where) const;
  [[noreturn]] void Fail(const FileLocation& where, const std::string& what) const;

  Engine& _engine;
  Scene& _scene;
  std::vector<GameObject*> _built;
  std::vector<std::unique_ptr<IdScope>> _scopes;
  std::vector<std::shared_ptr<const SceneDocument>> _templates;  // keeps template values alive
  std::vector<std::string> _templateStack;                       // files being expanded, outermost first
  std::vector<PendingField> _pending;
  std::vector<WrittenReference> _references;
  std::string _prefix;
  bool _completed = false;
};

}  // namespace gb
