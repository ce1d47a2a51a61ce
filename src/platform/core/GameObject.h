#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace gb {

class Engine;
class Scene;

/// A scene object: a name, tag, layer, active flag, a transform and a list of components.
/// Created through `Engine::CreateGameObject` (or by loading a scene or template) and owned by
/// the engine; destroyed with `Engine::Destroy`, which takes effect at the end of the frame.
class GameObject : public Object {
public:
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  /// Layer number 0..31.
  int layer() const { return _layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return _activeSelf; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene* scene() const { return _scene; }
  Engine& engine() const { return _engine; }
  /// True once `Destroy` was called on this object or an ancestor.
  bool destroyed() const { return _destroyed; }

  /// Adds a component. On an object active in the hierarchy its `Awake` and `OnEnable` run at
  /// once and its `Start` before its first update.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  /// Adds an already-built component (the type registry's factories use this).
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  /// The first component of type T (or derived from it, interfaces included) on this object.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (!c->_destroyed)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// The first component of type T on this object for which `match` holds, without making a list.
  template <typename T, typename Match>
  T* FindComponent(Match&& match) const {
    for (const auto& c : _components)
      if (!c->_destroyed)
        if (T* t = dynamic_cast<T*>(c.get()); t && match(*t)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents<T>(out);
    return out;
  }
  /// Searches this object, then its children depth first. Inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.children())
      if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// The same into `out` (emptied first): a caller that searches every frame keeps one list.
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
  }
  /// Searches this object, then its ancestors.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &_transform; t; t = t->parent()) {
      const GameObject& o = t->gameObject();
      if (!includeInactive && !o._activeInHierarchy) continue;
      if (T* found = o.GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInParent<T>(out, includeInactive);
    return out;
  }
  /// The same into `out` (emptied first).
  template <typename T>
  void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    for (const Transform* t = &_transform; t; t = t->parent()) {
      const GameObject& o = t->gameObject();
      if (!includeInactive && !o._activeInHierarchy) continue;
      o.AppendComponents<T>(out);
    }
  }

  /// All components, in the order they were added (destroyed ones until the frame ends).
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  /// Changes whenever a component is added, destroyed or removed: what `GetComponent` finds can
  /// be kept while it stays the same.
  std::uint32_t componentsVersion() const { return _componentsVersion; }

private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class Scene;
  GameObject(Engine& engine, std::string name, Scene* scene);

  Component* Attach(std::unique_ptr<Component> component);
  void OnParentChanged(bool wasRoot);
  // Straight into the caller's list: searches run in frames, and a list per object visited adds up.
  template <typename T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
      if (!c->_destroyed)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    AppendComponents<T>(out);
    for (Transform* child : _transform.children())
      child->gameObject().template CollectInChildren<T>(out, includeInactive);
  }

  Engine& _engine;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;  // computed by the engine once construction completes
  bool _constructing = false;       // built by a loader: no hooks until construction completes
  bool _destroyed = false;
  std::uint32_t _componentsVersion = 0;
  Scene* _scene;
  std::uint32_t _objectSlot = UINT32_MAX;  // position in the engine's object list
  std::uint32_t _rootSlot = UINT32_MAX;    // position in its scene's roots while it is a root
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace gb
