/*
 * Keeps an object's flags, component list and scene membership, and leaves activation to the
 * engine. SetActive and OnParentChanged apply one rule: active means its own flag is set and any
 * parent is active in the hierarchy.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace gb {

GameObject::GameObject(Engine& engine, std::string name, Scene* scene)
    : _engine(engine), _name(std::move(name)), _scene(scene) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("GameObject '" + _name + "': layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  _layer = layer;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  // The flag is already stored, so a later OnParentChanged can still act on it.
  if (_constructing || _destroyed) return;
  const Transform* parent = _transform.parent();
  bool parentActive = !parent || parent->gameObject()._activeInHierarchy;
  if (!parentActive) return;
  if (active)
    _engine.Activate(*this);
  else
    _engine.Deactivate(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  // List and version change before the engine is told, so a lookup during that call finds the
  // component.
  ++_componentsVersion;
  _engine.OnComponentAttached(*this, *raw);
  return raw;
}

void GameObject::OnParentChanged(bool wasRoot) {
  if (_scene) {
    // Must precede the scene switch below, while _scene is still the old scene.
    if (wasRoot) _scene->RemoveRoot(*this);
    if (!_transform.parent()) _scene->AddRoot(*this);
  }
  // An object takes the scene of its new parent.
  if (const Transform* p = _transform.parent(); p && p->gameObject()._scene != _scene)
    _engine.SetSceneRecursive(*this, p->gameObject()._scene);
  if (_constructing || _destroyed) return;
  const Transform* parent = _transform.parent();
  // Moved from an inactive parent to the root with _activeSelf true, this gives true and the
  // object activates.
  bool shouldBeActive = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
  if (shouldBeActive && !_activeInHierarchy) _engine.Activate(*this);
  if (!shouldBeActive && _activeInHierarchy) _engine.Deactivate(*this);
}

}  // namespace gb
