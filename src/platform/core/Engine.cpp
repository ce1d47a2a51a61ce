#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/context/Platform.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFile.h"

namespace gb {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Platform& platform) : _platform(&platform), _previousCurrent(g_current) {
  g_current = this;
  _scenes.SetBuilder(BuildSceneFromFile);
  _platform->Bind(*this);
}

Engine::Engine() : _ownPlatform(std::make_unique<Platform>()), _platform(_ownPlatform.get()), _previousCurrent(g_current) {
  g_current = this;
  _scenes.SetBuilder(BuildSceneFromFile);
  _platform->Bind(*this);
}

Engine::~Engine() {
  // Tear down without hooks: at shutdown nothing may depend on OnDestroy ordering, and routines
  // must be gone before the components they point into.
  _routines.Clear();
  _objects.clear();
  g_current = _previousCurrent;
}

Engine& Engine::Current() {
  if (!g_current) {
    std::fprintf(stderr, "fatal: no engine is running\n");
    std::abort();
  }
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

// --- objects ---------------------------------------------------------------------------------

GameObject* Engine::NewObject(std::string name, Scene* scene, bool constructing) {
  if (!scene) scene = _scenes.GetActiveScene();
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scene));
  GameObject* raw = object.get();
  raw->_constructing = constructing;
  raw->_activeInHierarchy = !constructing;
  scene->_roots.push_back(raw);
  _objects.push_back(std::move(object));
  return raw;
}

GameObject* Engine::CreateGameObject(std::string name, Scene* scene) { return NewObject(std::move(name), scene, false); }

GameObject* Engine::CreateGameObjectUnderConstruction(std::string name, Scene* scene) {
  return NewObject(std::move(name), scene, true);
}

void Engine::CompleteConstruction(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) o->_constructing = false;
  // Parents first, so that activity is known when a child is considered.
  for (GameObject* o : objects) {
    if (o->_destroyed) continue;
    const Transform* parent = o->_transform.parent();
    bool parentActive = !parent || parent->gameObject()._activeInHierarchy;
    if (!(o->_activeSelf && parentActive)) continue;
    o->_activeInHierarchy = true;
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      if (c._destroyed || !o->_activeInHierarchy) continue;
      if (!c._awoken) {
        c._awoken = true;
        c.Awake();
      }
      if (c._enabled && !c._destroyed && o->_activeInHierarchy) EnableComponent(c);
    }
  }
}

void Engine::DiscardConstruction(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) {
    o->_destroyed = true;
    o->MarkDead();
    for (auto& c : o->_components) {
      c->_destroyed = true;
      c->MarkDead();
    }
    if (o->_scene) std::erase(o->_scene->_roots, o);
  }
  std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& p) {
    return std::find(objects.begin(), objects.end(), p.get()) != objects.end();
  });
}

void Engine::OnComponentAttached(GameObject& object, Component& c) {
  if (object._constructing || object._destroyed || !object._activeInHierarchy) return;
  c._awoken = true;
  c.Awake();
  if (c._enabled && !c._destroyed && object._activeInHierarchy) EnableComponent(c);
}

void Engine::Activate(GameObject& object) {
  if (object._destroyed || object._constructing || object._activeInHierarchy) return;
  object._activeInHierarchy = true;
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._destroyed || !object._activeInHierarchy) continue;
    if (!c._awoken) {
      c._awoken = true;
      c.Awake();
    }
    if (c._enabled && !c._destroyed && object._activeInHierarchy) EnableComponent(c);
  }
  // Children that are active themselves follow (a hook may have changed the list).
  std::vector<Transform*> children = object._transform.children();
  for (Transform* child : children)
    if (child->gameObject()._activeSelf && object._activeInHierarchy) Activate(child->gameObject());
}

void Engine::Deactivate(GameObject& object) {
  if (!object._activeInHierarchy) return;
  object._activeInHierarchy = false;
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    _routines.StopAllOf(c);
    if (c._enableCalled) DisableComponent(c);
  }
  std::vector<Transform*> children = object._transform.children();
  for (Transform* child : children) Deactivate(child->gameObject());
}

void Engine::EnableComponent(Component& c) {
  if (c._enableCalled) return;
  c._enableCalled = true;
  c.OnEnable();
  if (!c._started) QueueStart(c);
}

void Engine::DisableComponent(Component& c) {
  if (!c._enableCalled) return;
  c._enableCalled = false;
  c.OnDisable();
}

void Engine::QueueStart(Component& c) {
  if (c._startQueued || c._started) return;
  c._startQueued = true;
  _startQueue.emplace_back(&c);
}

void Engine::RunStarts() {
  // Start may create objects whose Start joins the queue; they run in this same pass.
  for (std::size_t i = 0; i < _startQueue.size(); ++i) {
    Component* c = _startQueue[i].Get();
    if (!c) continue;
    c->_startQueued = false;
    if (c->_started || !c->isActiveAndEnabled()) continue;  // re-queued by its next OnEnable
    c->_started = true;
    c->Start();
    if (!c->_inFrameLists && !c->_destroyed) {
      c->_inFrameLists = true;
      _updaters.push_back(c);
      _lateUpdaters.push_back(c);
      _fixedUpdaters.push_back(c);
    }
  }
  _startQueue.clear();
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->_destroyed) return;
  // Mark the whole subtree now so that every handle into it tests false at once.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->_destroyed = true;
    o->MarkDead();
    for (auto& c : o->_components) {
      if (!c->_destroyed) _routines.StopAllOf(*c);
      c->_destroyed = true;
      c->MarkDead();
    }
    for (Transform* child : o->_transform.children()) stack.push_back(&child->gameObject());
  }
  _pendingObjects.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->_destroyed) return;
  component->_destroyed = true;
  component->MarkDead();
  _routines.StopAllOf(*component);
  _pendingComponents.push_back(component);
}

void Engine::DestroyPending() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
    std::vector<Component*> components;
    components.swap(_pendingComponents);
    for (Component* c : components) {
      GameObject& owner = c->gameObject();
      if (std::find(_pendingObjects.begin(), _pendingObjects.end(), &owner) != _pendingObjects.end()) continue;
      if (owner._destroyed) continue;  // the object's own destruction takes the component along
      DestroyComponentNow(*c);
    }
    std::vector<GameObject*> objects;
    objects.swap(_pendingObjects);
    for (GameObject* o : objects) DestroyNow(*o);
  }
}

void Engine::DestroyComponentNow(Component& c) {
  if (c._enableCalled) {
    c._enableCalled = false;
    c.OnDisable();
  }
  if (c._awoken) c.OnDestroy();
  c._awoken = false;
  CompactFrameLists();
  std::erase_if(_updaters, [&](Component* p) { return p == &c; });
  std::erase_if(_lateUpdaters, [&](Component* p) { return p == &c; });
  std::erase_if(_fixedUpdaters, [&](Component* p) { return p == &c; });
  auto& list = c.gameObject()._components;
  std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Engine::DestroyNow(GameObject& root) {
  // Collect the subtree first: hooks below may reparent or destroy further objects.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    const auto& children = o->_transform.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* o : subtree) {
    o->_activeInHierarchy = false;
    for (auto& c : o->_components) {
      if (c->_enableCalled) {
        c->_enableCalled = false;
        c->OnDisable();
      }
    }
    for (auto& c : o->_components) {
      if (c->_awoken) c->OnDestroy();
      c->_awoken = false;
    }
  }
  if (Transform* parent = root._transform.parent()) parent->DetachChild(&root._transform);
  root._transform._parent = nullptr;
  for (GameObject* o : subtree) {
    if (o->_scene) std::erase(o->_scene->_roots, o);
    for (auto& c : o->_components) c->_inFrameLists = false;
  }
  auto inSubtree = [&](Component* c) {
    return std::find(subtree.begin(), subtree.end(), &c->gameObject()) != subtree.end();
  };
  std::erase_if(_updaters, inSubtree);
  std::erase_if(_lateUpdaters, inSubtree);
  std::erase_if(_fixedUpdaters, inSubtree);
  std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& p) {
    return std::find(subtree.begin(), subtree.end(), p.get()) != subtree.end();
  });
}

void Engine::CompactFrameLists() {
  if (!_frameListsDirty) return;
  _frameListsDirty = false;
  auto idle = [](unsigned bit) { return [bit](Component* c) { return (c->_hooks & bit) == 0; }; };
  std::erase_if(_updaters, idle(Component::kUpdateHook));
  std::erase_if(_lateUpdaters, idle(Component::kLateUpdateHook));
  std::erase_if(_fixedUpdaters, idle(Component::kFixedUpdateHook));
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->_destroyed) return;
  if (object->_transform.parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects; '" + object->name() + "' has a parent");
    return;
  }
  MoveToScene(*object, _scenes.keepAcrossLoadsScene());
}

void Engine::MoveToScene(GameObject& root, Scene* scene) {
  if (root._scene == scene) return;
  if (root._scene) std::erase(root._scene->_roots, &root);
  scene->_roots.push_back(&root);
  SetSceneRecursive(root, scene);
}

void Engine::SetSceneRecursive(GameObject& object, Scene* scene) {
  object._scene = scene;
  for (Transform* child : object._transform.children()) SetSceneRecursive(child->gameObject(), scene);
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : _objects)
    if (!o->_destroyed && !o->_constructing) out.push_back(o.get());
  return out;
}

GameObject* Engine::Find(const std::string& name) const {
  for (const auto& o : _objects)
    if (Searchable(*o, false) && o->_name == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  for (const auto& o : _objects)
    if (Searchable(*o, false) && o->_tag == tag) return o.get();
  return nullptr;
}

// --- application -----------------------------------------------------------------------------

void Engine::NotifyApplicationFocus(bool focused) {
  if (_hasFocus == focused) return;
  _hasFocus = focused;
  ForEachActiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::NotifyApplicationQuit() {
  if (_quitNotified) return;
  _quitNotified = true;
  ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

void Engine::ForEachActiveComponent(const std::function<void(Component&)>& hook) {
  // By index: a hook may add components to its own object.
  for (GameObject* o : AllObjects())
    for (std::size_t i = 0; i < o->_components.size(); ++i)
      if (o->_components[i]->isActiveAndEnabled()) hook(*o->_components[i]);
}

// --- frame -----------------------------------------------------------------------------------

int Engine::AddPhaseHandler(FramePhase phase, PhaseHandler handler) {
  int id = _nextPhaseHandlerId++;
  _phaseHandlers.push_back({id, phase, std::move(handler)});
  return id;
}

void Engine::RemovePhaseHandler(int id) {
  std::erase_if(_phaseHandlers, [id](const PhaseEntry& e) { return e.id == id; });
}

void Engine::RunPhase(FramePhase phase) {
  for (std::size_t i = 0; i < _phaseHandlers.size(); ++i)
    if (_phaseHandlers[i].phase == phase) {
      PhaseHandler handler = _phaseHandlers[i].handler;  // the handler may remove itself
      handler();
    }
}

void Engine::RunFixedSteps() {
  // Game time is kept in double so that 120 frames of 1/60 s make exactly 100 steps of 0.02 s.
  constexpr double kSlack = 1e-9;
  while (_time.fixedTime + _time.fixedDeltaTime <= _time.time + kSlack) {
    _time.fixedTime += _time.fixedDeltaTime;
    ++_time.fixedStepCount;
    _time.inFixedStep = true;
    float frameDelta = _time.deltaTime;
    _time.deltaTime = _time.fixedDeltaTime;
    for (std::size_t i = 0, n = _fixedUpdaters.size(); i < n; ++i) {
      Component* c = _fixedUpdaters[i];
      if ((c->_hooks & Component::kFixedUpdateHook) && c->isActiveAndEnabled()) {
        c->FixedUpdate();
        ++_hookCalls;
        if (!(c->_hooks & Component::kFixedUpdateHook)) _frameListsDirty = true;
      }
    }
    RunPhase(FramePhase::PhysicsStep);
    _time.deltaTime = frameDelta;
    _time.inFixedStep = false;
  }
}

void Engine::Frame(double unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  ++_time.frameCount;
  double delta = std::min<double>(unscaledDelta, _time.maximumDeltaTime);
  _time.unscaledDeltaTime = static_cast<float>(unscaledDelta);
  _time.unscaledTime += unscaledDelta;
  _time.deltaTime = static_cast<float>(delta * _time.timeScale);
  _time.time += delta * _time.timeScale;
  _clock = {_time.time, _time.unscaledTime, _time.frameCount, false};

  RunStarts();
  RunFixedSteps();
  RunStarts();

  for (std::size_t i = 0, n = _updaters.size(); i < n; ++i) {
    Component* c = _updaters[i];
    if ((c->_hooks & Component::kUpdateHook) && c->isActiveAndEnabled()) {
      c->Update();
      ++_hookCalls;
      if (!(c->_hooks & Component::kUpdateHook)) _frameListsDirty = true;
    }
  }
  RunPhase(FramePhase::Navigation);
  _routines.Resume(WaitCondition::Point::AfterUpdate);
  RunPhase(FramePhase::Tweens);
  for (std::size_t i = 0, n = _lateUpdaters.size(); i < n; ++i) {
    Component* c = _lateUpdaters[i];
    if ((c->_hooks & Component::kLateUpdateHook) && c->isActiveAndEnabled()) {
      c->LateUpdate();
      ++_hookCalls;
      if (!(c->_hooks & Component::kLateUpdateHook)) _frameListsDirty = true;
    }
  }
  RunPhase(FramePhase::Animation);
  RunPhase(FramePhase::Render);

  _clock.endOfFramePassed = true;
  _routines.Resume(WaitCondition::Point::EndOfFrame);
  RunPhase(FramePhase::FrameEnd);
  DestroyPending();
  CompactFrameLists();
  _scenes.CompletePending();
}

}  // namespace gb
