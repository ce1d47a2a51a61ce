#include "platform/scene/ObjectCopier.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

// Writes every reference as an index into its own tables (after mapping it onto the copy when it
// points into the copied subtree) and reads it back from there, so no reference ever goes
// through a name or an id that could be ambiguous.
class ObjectCopier::Context : public FieldReadContext, public FieldWriteContext {
public:
  explicit Context(const ObjectCopier& copier) : _copier(copier) {}

  nlohmann::json WriteObject(const GameObject* object) override {
    auto it = _copier._objects.find(object);
    _objectTable.push_back(it == _copier._objects.end() ? const_cast<GameObject*>(object) : it->second);
    return {{"ref", _objectTable.size() - 1}};
  }
  nlohmann::json WriteComponent(const Component* component) override {
    auto it = _copier._components.find(component);
    _componentTable.push_back(it == _copier._components.end() ? const_cast<Component*>(component) : it->second);
    return {{"ref", _componentTable.size() - 1}};
  }
  nlohmann::json WriteAsset(const Asset* asset) override {
    _assetTable.push_back(const_cast<Asset*>(asset));
    return {{"asset", "#" + std::to_string(_assetTable.size() - 1)}};
  }

  GameObject* ResolveObject(const nlohmann::json& ref) override { return _objectTable.at(ref.at("ref").get<std::size_t>()); }
  Component* ResolveComponent(const nlohmann::json& ref, bool (*accepts)(Component*)) override {
    Component* c = _componentTable.at(ref.at("ref").get<std::size_t>());
    return accepts(c) ? c : nullptr;
  }
  Asset* ResolveAsset(const std::string& path) override { return _assetTable.at(std::stoul(path.substr(1))); }

private:
  const ObjectCopier& _copier;
  std::vector<GameObject*> _objectTable;
  std::vector<Component*> _componentTable;
  std::vector<Asset*> _assetTable;
};

ObjectCopier::~ObjectCopier() {
  if (!_completed) _engine.DiscardConstruction(_copies);
}

GameObject& ObjectCopier::Copy(const GameObject& original) {
  std::size_t first = _copies.size();
  // Objects and components first, so that every reference into the subtree has its copy when
  // the fields are copied.
  std::vector<std::pair<const GameObject*, GameObject*>> stack{{&original, nullptr}};
  while (!stack.empty()) {
    auto [from, copyParent] = stack.back();
    stack.pop_back();
    GameObject* to = _engine.CreateGameObjectUnderConstruction(from->name(), &_scene);
    _copies.push_back(to);
    _objects[from] = to;
    to->SetTag(from->tag());
    to->SetLayer(from->layer());
    to->SetActive(from->activeSelf());
    Transform& t = to->transform();
    if (copyParent) t.SetParent(&copyParent->transform(), false);
    t.SetLocalPosition(from->transform().localPosition());
    t.SetLocalRotation(from->transform().localRotation());
    t.SetLocalScale(from->transform().localScale());
    for (const auto& c : from->components()) {
      if (!c->IsAlive()) continue;
      const Component& held = *c;  // typeid of a named object: no call inside it
      const TypeInfo* type = TypeRegistry::Instance().FindByTypeId(typeid(held));
      if (!type || !type->createComponent)
        throw CopyError("'" + from->name() + "' has a component (" + c->TypeName() +
                        ") that is not registered, so it cannot be copied");
      Component* copy = to->AddComponent(type->createComponent());
      copy->SetEnabled(c->enabled());
      _components[c.get()] = copy;
      _pairs.emplace_back(c.get(), copy);
    }
    const auto& children = from->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if ((*it)->gameObject().IsAlive()) stack.emplace_back(&(*it)->gameObject(), to);
  }
  Context context(*this);
  for (const auto& [from, to] : _pairs) CopyFields(*from, *to, context);
  _pairs.clear();
  return *_copies[first];
}

void ObjectCopier::CopyFields(const Component& from, Component& to, Context& context) const {
  const TypeInfo* type = TypeRegistry::Instance().FindByTypeId(typeid(from));
  // The registry's accessors cast from the most derived object.
  const void* source = dynamic_cast<const void*>(&from);
  void* target = dynamic_cast<void*>(&to);
  for (const FieldInfo* field : type->AllFields()) {
    if (field->Has(kNotInScene)) continue;
    field->set(target, field->get(source, context), context);
  }
}

void ObjectCopier::Complete() {
  _completed = true;
  _engine.CompleteConstruction(_copies);
}

}  // namespace gb
