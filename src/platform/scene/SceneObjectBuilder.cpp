/*
 * Turns parsed scene and template documents into game objects, with all field values held back
 * until every object exists. `BuildDocument` gives each document its own id scope, makes its
 * entries and then links parents; an instance entry leads back into it for the template's
 * document. Component fields and instance overrides collect in `_pending`, each with the scope its
 * references resolve in, and `SetFields` applies them in queue order. `Complete` then passes the
 * objects on with parents first. Any defect is thrown as a `SceneFileError`, and the destructor
 * discards what was built unless `Complete` was called.
 */
#include "platform/scene/SceneObjectBuilder.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/reflect/FieldFromFile.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/SceneDocument.h"

namespace gb {
namespace {

// Parts missing from the entry are not touched, so an instance that gives only a position keeps
// the rotation and scale of its template root.
void ApplyTransform(Transform& t, const TransformEntry& entry) {
  if (entry.position) t.SetLocalPosition(*entry.position);
  if (entry.rotation) t.SetLocalRotation(*entry.rotation);
  if (entry.scale) t.SetLocalScale(*entry.scale);
}

void ApplyObjectSettings(GameObject& object, const ObjectEntry& entry) {
  if (entry.tag) object.SetTag(*entry.tag);
  if (entry.layer) object.SetLayer(*entry.layer);
  if (entry.active) object.SetActive(*entry.active);
  ApplyTransform(object.transform(), entry.transform);
}

}  // namespace

SceneObjectBuilder::SceneObjectBuilder(Engine& engine, Scene& scene) : _engine(engine), _scene(scene) {}

SceneObjectBuilder::~SceneObjectBuilder() {
  if (!_completed) Discard();
}

void SceneObjectBuilder::Fail(const FileLocation& where, const std::string& what) const {
  // `_prefix` names the instances being expanded at this moment, so an error deep in a template
  // also tells which entry brought it in.
  throw SceneFileError(_prefix + where.Describe(what));
}

void SceneObjectBuilder::AddScene(const SceneDocument& document) { BuildDocument(document); }

GameObject& SceneObjectBuilder::AddTemplate(const std::string& path) {
  std::shared_ptr<const SceneDocument> document = _engine.assets().LoadTemplateOrThrow(path);
  // Queued fields point into the JSON of this document, so it must be held until `SetFields` has
  // run.
  _templates.push_back(document);
  _templateStack.push_back(document->file());
  IdScope& scope = BuildDocument(*document);
  _templateStack.pop_back();
  return *scope.objects.at(document->TemplateRoot().id);
}

IdScope& SceneObjectBuilder::BuildDocument(const SceneDocument& document) {
  // Each scope is allocated separately because nested instances append to `_scopes` while this one
  // is in use, and queued fields keep its address.
  _scopes.push_back(std::make_unique<IdScope>());
  IdScope& scope = *_scopes.back();
  scope.file = document.file();
  // All entries are made before any is parented, since an entry may name a parent that comes later
  // in the file.
  for (const ObjectEntry& entry : document.objects()) {
    GameObject& object =
        entry.isInstance() ? BuildInstance(document, entry, scope) : BuildPlain(document, entry, scope);
    scope.objects[entry.id] = &object;
  }
  // Local poses as written: a child's transform in the file is relative to its parent.
  for (const ObjectEntry& entry : document.objects())
    if (!entry.parent.empty())
      scope.objects.at(entry.id)->transform().SetParent(&scope.objects.at(entry.parent)->transform(), false);
  return scope;
}

const TypeInfo& SceneObjectBuilder::ComponentType(const std::string& name, const FileLocation& where) const {
  const TypeInfo* type = TypeRegistry::Instance().Find(name);
  if (!type) Fail(where, "unknown component type '" + name + "'");
  if (type->kind != TypeInfo::Kind::Component) Fail(where, "'" + name + "' is not a component type");
  return *type;
}

GameObject& SceneObjectBuilder::BuildPlain(const SceneDocument& document, const ObjectEntry& entry, IdScope& scope) {
  GameObject* object = _engine.CreateGameObjectUnderConstruction(entry.name.value_or(entry.id), &_scene);
  // Recorded before anything below can throw, so `Discard` also reaches an object that is only
  // partly set up.
  _built.push_back(object);
  ApplyObjectSettings(*object, entry);
  FileLocation where = document.LocationOf(entry);
  for (const ComponentEntry& c : entry.components) {
    where.component = c.type;
    const TypeInfo& type = ComponentType(c.type, where);
    if (!type.createComponent) Fail(where, "'" + c.type + "' is abstract and cannot be created");
    Component* component = object->AddComponent(type.createComponent());
    component->SetEnabled(c.enabled);
    for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
      FileLocation at = where;
      at.field = it.key();
      // Stores a pointer to the value, not a copy, along with the current prefix, because
      // `_prefix` will have changed by the time the value is set.
      _pending.push_back({_prefix, at, &scope, &type, component, it.key(), &it.value()});
    }
  }
  return *object;
}

GameObject& SceneObjectBuilder::BuildInstance(const SceneDocument& document, const ObjectEntry& entry,
                                              IdScope& scope) {
  FileLocation where = document.LocationOf(entry);
  const std::string outerPrefix = _prefix;
  if (std::string problem = AssetReferenceProblem(entry.templatePath); !problem.empty()) {
    FileLocation at = where;
    at.field = "template";
    Fail(at, problem);
  }
  std::shared_ptr<const SceneDocument> inner;
  try {
    inner = _engine.assets().LoadTemplateOrThrow(entry.templatePath);
  } catch (const SceneFileError& e) {
    // The inner message knows only the template file; this adds the entry that asked for it.
    throw SceneFileError(outerPrefix + where.Describe(e.what()));
  }
  // Only templates still being expanded count, so using one template twice side by side is fine.
  // If a includes b and b includes a, the stack holds a and b, and the message ends in "a -> b ->
  // a".
  if (std::find(_templateStack.begin(), _templateStack.end(), inner->file()) != _templateStack.end()) {
    std::string chain;
    for (const std::string& file : _templateStack) chain += file + " -> ";
    FileLocation at = where;
    at.field = "template";
    Fail(at, "templates include each other: " + chain + inner->file());
  }
  _templates.push_back(inner);
  _templateStack.push_back(inner->file());
  // Describing the entry with an empty text yields just its location, which leads every message
  // from inside the template. Deeper instances append theirs in turn.
  _prefix = outerPrefix + where.Describe("");
  IdScope& innerScope = BuildDocument(*inner);
  _prefix = outerPrefix;
  _templateStack.pop_back();

  GameObject& root = *innerScope.objects.at(inner->TemplateRoot().id);
  if (entry.name) root.SetName(*entry.name);
  // Runs after the template has applied its own settings to the root, so values given by the
  // instance win.
  ApplyObjectSettings(root, entry);
  scope.instances[entry.id] = &innerScope;
  // The template's own values were queued during `BuildDocument`, so overrides land behind them.
  // If the template sets a field to 5 and the override says 8, both are applied in that order and
  // 8 remains.
  QueueOverrides(document, entry, scope, innerScope, root);
  return root;
}

void SceneObjectBuilder::QueueOverrides(const SceneDocument& document, const ObjectEntry& entry,
                                        const IdScope& outer, const IdScope& inner, GameObject& root) {
  for (std::size_t i = 0; i < entry.overrides.size(); ++i) {
    const FieldOverride& o = entry.overrides[i];
    FileLocation where = document.LocationOf(entry);
    where.component = o.component;
    where.field = o.field;
    // Overrides are numbered from 0 in messages, matching their position in the file's array.
    const std::string what = "override " + std::to_string(i) + (o.object.empty() ? "" : " of '" + o.object + "'");
    GameObject* target = &root;
    if (!o.object.empty()) {
      try {
        target = &inner.Find(o.object);
      } catch (const FieldError& e) {
        Fail(where, what + ": " + e.what());
      }
    }
    const TypeInfo& type = ComponentType(o.component, where);
    Component* component = nullptr;
    for (const auto& c : target->components()) {
      const Component& held = *c;  // typeid of a named object: no call inside it
      const TypeInfo* actual = TypeRegistry::Instance().FindByTypeId(typeid(held));
      // A component of a derived type matches an override that names its base type. With several
      // matches, the first in component order is taken.
      if (actual && actual->IsA(type.type)) {
        component = c.get();
        break;
      }
    }
    if (!component) Fail(where, what + ": object '" + target->name() + "' has no " + o.component + " component");
    // Checked against the type the override names, which is also the type queued for `SetFields`,
    // not the component's actual type.
    if (!type.FindField(o.field)) Fail(where, what + ": " + o.component + " has no field '" + o.field + "'");
    // The value is written in the instancing file, so its references name that file's objects.
    _pending.push_back({_prefix, where, &outer, &type, component, o.field, &o.value});
  }
}

void SceneObjectBuilder::SetFields() {
  for (const PendingField& p : _pending) {
    // Made anew for each value because neighbouring entries in the queue can belong to different
    // scopes.
    FileReferenceResolver resolver(*p.scope, _engine.assets());
    try {
      // The registry's accessors cast from the most derived object, as the factory made it.
      SetFieldFromFile(*p.type, dynamic_cast<void*>(p.component), p.field, *p.value, resolver);
    } catch (const FieldError& e) {
      // Uses the prefix saved with the value; the member has been restored since then.
      throw SceneFileError(p.prefix + p.where.Describe(e.what()));
    }
    CollectReferences(*p.type->FindField(p.field), *p.value, p.prefix, p.where, _references);
  }
  // Emptied so that a later call applies only values queued after this one.
  _pending.clear();
}

std::vector<GameObject*> SceneObjectBuilder::ParentFirst() const {
  std::unordered_set<const GameObject*> inSet(_built.begin(), _built.end());
  std::vector<GameObject*> out;
  out.reserve(_built.size());
  std::vector<GameObject*> stack;
  for (GameObject* top : _built) {
    const Transform* parent = top->transform().parent();
    // An object whose parent was also built here is reached through that parent. One whose parent
    // lies outside the set counts as a top object.
    if (parent && inSet.contains(&parent->gameObject())) continue;
    stack.push_back(top);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      out.push_back(o);
      const auto& children = o->transform().children();
      // Children are pushed in reverse so that the first is popped first. For P with children A
      // and B, and C under A, the result is P, A, C, B.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
  }
  return out;
}

void SceneObjectBuilder::Complete() {
  // Set before the hand-over, so that an exception from `CompleteConstruction` does not make the
  // destructor discard objects already passed to the engine.
  _completed = true;
  _engine.CompleteConstruction(ParentFirst());
}

void SceneObjectBuilder::Discard() {
  _engine.DiscardConstruction(_built);
  // Clearing the list lets the destructor call this again after an explicit `Discard` without
  // passing the same objects twice.
  _built.clear();
}

}  // namespace gb
