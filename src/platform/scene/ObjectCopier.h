#pragma once

#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gb {

class Component;
class Engine;
class GameObject;
class Scene;

/// A live object that cannot be copied (a component type that is not registered).
class CopyError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// Deep-copies a live object subtree into a scene without running any hook: objects (name, tag,
/// layer, active flag, local pose), components (enabled flag and every registered field except
/// run-time state marked kNotInScene). References into the copied subtree are pointed at the
/// copies; references to anything outside it, and assets, stay as they are. A copier destroyed
/// without `Complete` throws the copies away.
class ObjectCopier {
public:
  ObjectCopier(Engine& engine, Scene& scene) : _engine(engine), _scene(scene) {}
  ~ObjectCopier();
  ObjectCopier(const ObjectCopier&) = delete;
  ObjectCopier& operator=(const ObjectCopier&) = delete;

  /// Copies `original` with everything below it; the copy's root has no parent. Throws CopyError.
  GameObject& Copy(const GameObject& original);
  /// Runs `Awake`/`OnEnable` of the copies (parents first) and hands them to the engine.
  void Complete();

private:
  class Context;
  void CopyFields(const Component& from, Component& to, Context& context) const;

  Engine& _engine;
  Scene& _scene;
  std::vector<GameObject*> _copies;  // parents before children
  std::unordered_map<const GameObject*, GameObject*> _objects;
  std::unordered_map<const Component*, Component*> _components;
  std::vector<std::pair<const Component*, Component*>> _pairs;  // this copy's, in creation order
  bool _completed = false;
};

}  // namespace gb
