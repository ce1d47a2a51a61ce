/*
 * Turns the references written in one file's field values into live pointers. Object and component
 * references both go through IdScope::Find, which searches the scope given at construction; asset
 * paths go to the asset database. The resolver holds only references to that scope and database,
 * so both must outlive it.
 */
#include "platform/scene/FileReferenceResolver.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/SceneFileError.h"

namespace gb {

GameObject& IdScope::Find(const std::string& path) const {
  auto slash = path.find('/');
  if (slash == std::string::npos) {
    auto it = objects.find(path);
    if (it == objects.end()) throw FieldError("no object '" + path + "' in " + file);
    return *it->second;
  }
  // Only the first segment is taken here: "door/hinge/pin" looks up the instance "door" and asks
  // its scope for "hinge/pin". Two instances can therefore use the same inner ids without
  // clashing.
  std::string head = path.substr(0, slash);
  auto it = instances.find(head);
  if (it == instances.end()) throw FieldError("no template instance '" + head + "' in " + file);
  return it->second->Find(path.substr(slash + 1));
}

GameObject* FileReferenceResolver::ResolveObject(const nlohmann::json& ref) {
  if (!ref.is_object() || ref.size() != 1 || !ref.contains("ref") || !ref["ref"].is_string())
    detail::Expected("{\"ref\": \"object id\"} or null", ref);
  return &_scope.Find(ref["ref"].get<std::string>());
}

Component* FileReferenceResolver::ResolveComponent(const nlohmann::json& ref, bool (*accepts)(Component*)) {
  // The size test turns away stray keys: exactly two members with "component", exactly one
  // without.
  bool shaped = ref.is_object() && ref.contains("ref") && ref["ref"].is_string() &&
                ref.size() == (ref.contains("component") ? 2u : 1u) &&
                (!ref.contains("component") || ref["component"].is_string());
  if (!shaped) detail::Expected("{\"ref\": \"object id\", \"component\": \"Type\"} or null", ref);
  const std::string id = ref["ref"].get<std::string>();
  GameObject& object = _scope.Find(id);
  const TypeInfo* wanted = nullptr;
  if (ref.contains("component")) {
    const std::string typeName = ref["component"].get<std::string>();
    wanted = TypeRegistry::Instance().Find(typeName);
    if (!wanted || wanted->kind != TypeInfo::Kind::Component)
      throw FieldError("unknown component type '" + typeName + "'");
  }
  // The first component in the object's order that passes both tests wins, even when several would
  // fit.
  for (const auto& c : object.components()) {
    if (!accepts(c.get())) continue;
    if (wanted) {
      const Component& held = *c;  // typeid of a named object: no call inside it
      const TypeInfo* actual = TypeRegistry::Instance().FindByTypeId(typeid(held));
      if (!actual || !actual->IsA(wanted->type)) continue;
    }
    return c.get();
  }
  throw FieldError("object '" + id + "' (" + object.name() + ") has no " +
                   (wanted ? wanted->name + " component that fits this field" : "component of this field's type"));
}

Asset* FileReferenceResolver::ResolveAsset(const std::string& path) {
  if (std::string problem = AssetReferenceProblem(path); !problem.empty()) throw FieldError(problem);
  try {
    // Rethrown as FieldError so that callers of the resolver have one exception type to handle.
    return &_assets.LoadOrThrow(path);
  } catch (const SceneFileError& e) {
    throw FieldError(e.what());
  }
}

}  // namespace gb
