#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/context/Platform.h"
#include "platform/core/Assert.h"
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
  // must be gone before the components they point into. Services that hold handles into objects
  // go first, newest first; the rest (the physics world) outlive the objects.
  for (auto it = _services.rbegin(); it != _services.rend(); ++it)
    if (*it && (*it)->teardown() == EngineService::Teardown::BeforeObjects) it->reset();
  _routines.Clear();
  _objects.clear();
  while (!_services.empty()) _services.pop_back();
  GB_ASSERT(g_current == this, "an engine ended while one made after it still runs: engines end in the reverse order "
                               "of their making");
  // Out of order, the engine made after this one must not come back to it when it ends.
  if (g_current == this) g_current = _previousCurrent;
  for (Engine* e = g_current; e; e = e->_previousCurrent)
    if (e->_previousCurrent == this) e->_previousCurrent = _previousCurrent;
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
  scene->AddRoot(*raw);
  raw->_objectSlot = static_cast<std::uint32_t>(_objects.size());
  _objects.push_back(std::move(object));
  return raw;
}

GameObject* Engine::CreateGameObject(std::string name, Scene* scene) { return NewObject(std::move(name), scene, false); }

GameObject* Engine::CreateGameObjectUnderConstruction(std::string name, Scene* scene) {
  return NewObject(std::move(name), scene, true);
}

void Engine::CompleteConstruction(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) o->_constructing = false;
  // The whole set is active before the first Awake runs, so that an Awake looking for its
  // neighbours (a group gathering its members, a controller finding the one it drives) finds those
  // further down the file too. Parents come first, so a child sees its parent's activity.
  for (GameObject* o : objects) {
    if (o->_destroyed) continue;
    const Transform* parent = o->_transform.parent();
    const bool parentActive = !parent || parent->gameObject()._activeInHierarchy;
    o->_activeInHierarchy = o->_activeSelf && parentActive;
  }
  // An Awake may deactivate or destroy objects of the set that have not woken yet.
  for (GameObject* o : objects) {
    if (o->_destroyed || !o->_activeInHierarchy) continue;
    for (std::size_t i = 0; i < o->_components.size(); ++i) Wake(*o->_components[i]);
  }
}

void Engine::DiscardConstruction(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) {
    o->_destroyed = true;
    o->MarkDead();
    ++o->_componentsVersion;
    for (auto& c : o->_components) {
      c->_destroyed = true;
      c->MarkDead();
    }
    // A live parent outside the discarded set must not keep pointing at the child.
    if (Transform* parent = o->_transform.parent(); parent && !parent->gameObject()._constructing)
      parent->DetachChild(&o->_transform);
  }
  for (GameObject* o : objects) FreeObject(*o);
}

void Engine::OnComponentAttached(GameObject& object, Component& c) {
  _index.Add(c);
  if (object._constructing || object._destroyed) return;
  Wake(c);
}

void Engine::Wake(Component& c) {
  const GameObject& object = *c._gameObject;
  if (c._destroyed || !object._activeInHierarchy) return;
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
  }
  // Awake may have disabled, destroyed or deactivated it.
  if (c._enabled && !c._destroyed && object._activeInHierarchy) EnableComponent(c);
}

void Engine::Activate(GameObject& object) {
  if (object._destroyed || object._constructing || object._activeInHierarchy) return;
  // As with a loaded set, the whole subtree is active before the first of its hooks runs, so an
  // OnEnable sees the children that come on with it; then they wake, parents first.
  std::vector<GameObject*> activated;
  MarkActive(object, activated);
  // A hook may deactivate or destroy objects of the subtree that have not woken yet.
  for (GameObject* o : activated) {
    if (o->_destroyed || !o->_activeInHierarchy) continue;
    for (std::size_t i = 0; i < o->_components.size(); ++i) Wake(*o->_components[i]);
  }
}

void Engine::MarkActive(GameObject& object, std::vector<GameObject*>& activated) {
  object._activeInHierarchy = true;
  activated.push_back(&object);
  for (Transform* child : object._transform.children()) {
    GameObject& c = child->gameObject();
    if (c._activeSelf && !c._destroyed && !c._constructing && !c._activeInHierarchy) MarkActive(c, activated);
  }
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
  GB_ASSERT(!c._destroyed && c._gameObject->_activeInHierarchy, "OnEnable of a component that cannot run");
  c._enableCalled = true;
  UpdateRunnable(c);
  c.OnEnable();
  if (!c._started) QueueStart(c);
}

void Engine::DisableComponent(Component& c) {
  if (!c._enableCalled) return;
  c._enableCalled = false;
  UpdateRunnable(c);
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
      const bool runnable = c->_enableCalled;
      _updaters.Add(*c, runnable);
      _lateUpdaters.Add(*c, runnable);
      _fixedUpdaters.Add(*c, runnable);
    }
  }
  _startQueue.clear();
}

void Engine::MarkDestroyed(GameObject& o) {
  o._destroyed = true;
  o.MarkDead();
  ++o._componentsVersion;
  for (auto& c : o._components) {
    if (!c->_destroyed) _routines.StopAllOf(*c);
    c->_destroyed = true;
    c->MarkDead();
    UpdateRunnable(*c);
  }
  for (Transform* child : o._transform.children()) MarkDestroyed(child->gameObject());
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->_destroyed) return;
  // The whole subtree now, so that every handle into it tests false at once.
  MarkDestroyed(*object);
  _pendingObjects.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->_destroyed) return;
  component->_destroyed = true;
  component->MarkDead();
  ++component->gameObject()._componentsVersion;
  UpdateRunnable(*component);
  _routines.StopAllOf(*component);
  _pendingComponents.push_back(component);
}

void Engine::DestroyPending() {
  GB_ASSERT(_destroyingObjects.empty() && _destroyingComponents.empty(), "deferred destruction ran inside itself");
  // OnDestroy may destroy more; keep going until nothing is pending. The batches swap buffers
  // with the queues, so that steady frames reuse them.
  while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
    _destroyingComponents.swap(_pendingComponents);
    for (Component* c : _destroyingComponents)
      if (!c->_gameObject->_destroyed)  // the object's own destruction takes the component along
        DestroyComponentNow(*c);
    _destroyingComponents.clear();
    _destroyingObjects.swap(_pendingObjects);
    for (GameObject* o : _destroyingObjects) DestroyNow(*o);
    _destroyingObjects.clear();
  }
}

void Engine::UpdateRunnable(Component& c) {
  if (!c._inFrameLists) return;
  const bool runnable = c._enableCalled && !c._destroyed;
  _updaters.SetRunnable(c, runnable);
  _lateUpdaters.SetRunnable(c, runnable);
  _fixedUpdaters.SetRunnable(c, runnable);
}

void Engine::LeaveFrameLists(Component& c) {
  _updaters.Remove(c);
  _lateUpdaters.Remove(c);
  _fixedUpdaters.Remove(c);
  c._inFrameLists = false;
}

void Engine::DestroyComponentNow(Component& c) {
  if (c._enableCalled) {
    c._enableCalled = false;
    c.OnDisable();
  }
  if (c._awoken) c.OnDestroy();
  c._awoken = false;
  LeaveFrameLists(c);
  _index.Remove(c);
  // The erase frees the component: keep its object, not the component, for what follows.
  GameObject& object = c.gameObject();
  std::erase_if(object._components, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  ++object._componentsVersion;
}

void Engine::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
  out.push_back(&object);
  for (Transform* child : object._transform.children()) CollectSubtree(child->gameObject(), out);
}

void Engine::DestroyNow(GameObject& root) {
  // Collect the subtree first: hooks below may reparent or destroy further objects. Hooks only
  // queue destruction, so this never runs inside itself.
  GB_ASSERT(_doomed.empty(), "a subtree is destroyed while another one is");
  CollectSubtree(root, _doomed);
  for (GameObject* o : _doomed) {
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
  for (GameObject* o : _doomed) FreeObject(*o);
  _doomed.clear();
}

void Engine::FreeObject(GameObject& o) {
  if (o._scene) o._scene->RemoveRoot(o);
  for (auto& c : o._components) {
    LeaveFrameLists(*c);
    _index.Remove(*c);
  }
  GB_ASSERT(o._objectSlot < _objects.size() && _objects[o._objectSlot].get() == &o,
            "the object list lost track of an object");
  _objects[o._objectSlot].reset();
  ++_objectGaps;
}

void Engine::CompactLists() {
  _updaters.CompactIfWorthIt();
  _lateUpdaters.CompactIfWorthIt();
  _fixedUpdaters.CompactIfWorthIt();
  // A quarter of gaps (and a few at least) before a pass: each freed object pays a bounded share.
  if (_objectGaps > 16 && _objectGaps * 4 > _objects.size()) {
    std::size_t kept = 0;
    for (auto& o : _objects) {
      if (!o) continue;
      o->_objectSlot = static_cast<std::uint32_t>(kept);
      _objects[kept++] = std::move(o);
    }
    _objects.resize(kept);
    _objectGaps = 0;
  }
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
  if (root._scene) root._scene->RemoveRoot(root);
  scene->AddRoot(root);
  SetSceneRecursive(root, scene);
}

void Engine::SetSceneRecursive(GameObject& object, Scene* scene) {
  object._scene = scene;
  for (Transform* child : object._transform.children()) SetSceneRecursive(child->gameObject(), scene);
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : _objects)
    if (o && !o->_destroyed && !o->_constructing) out.push_back(o.get());
  return out;
}

GameObject* Engine::Find(const std::string& name) const {
  for (const auto& o : _objects)
    if (o && Searchable(*o, false) && o->_name == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  for (const auto& o : _objects)
    if (o && Searchable(*o, false) && o->_tag == tag) return o.get();
  return nullptr;
}

const std::vector<ComponentIndex::Entry>& Engine::BuildIndex(int query, ComponentIndex::Matcher matcher) const {
  return _index.Build(query, matcher, [this](auto&& visit) {
    for (const auto& o : _objects)
      if (o)
        for (const auto& c : o->_components) visit(*c);
  });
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
  _phaseHandlers[static_cast<int>(phase)].push_back(std::make_unique<PhaseEntry>(PhaseEntry{id, std::move(handler)}));
  return id;
}

void Engine::RemovePhaseHandler(int id) {
  for (auto& list : _phaseHandlers)
    for (auto& e : list)
      if (e->id == id) {
        // A running phase may be calling it right now: it leaves when no phase runs.
        e->id = 0;
        _phaseHandlersRemoved = true;
      }
  if (_runningPhases == 0) {
    for (auto& list : _phaseHandlers) std::erase_if(list, [](const auto& e) { return e->id == 0; });
    _phaseHandlersRemoved = false;
  }
}

void Engine::RunPhase(FramePhase phase) {
  auto& list = _phaseHandlers[static_cast<int>(phase)];
  ++_runningPhases;
  // By index and by reference: a handler may add handlers (they run in this phase too) or
  // remove any, itself included.
  for (std::size_t i = 0; i < list.size(); ++i) {
    PhaseEntry& e = *list[i];
    if (e.id != 0) e.handler();
  }
  --_runningPhases;
  if (_runningPhases == 0 && _phaseHandlersRemoved) {
    for (auto& l : _phaseHandlers) std::erase_if(l, [](const auto& e) { return e->id == 0; });
    _phaseHandlersRemoved = false;
  }
}

// Out of line, hot and on a cache-line boundary: the walk is the frame's hottest loop, and its
// speed swung with where the surrounding code happened to place it.
template <typename CallHook>
[[gnu::noinline, gnu::hot, gnu::aligned(64)]] void Engine::RunFrameHooks(FrameList& list, CallHook hook) {
  // Components join the lists only in RunStarts and gaps close only at the frame's end, so the
  // entries stay put during the walk; a component leaving during it only clears its entry.
  long calls = 0;
  const FrameList::Entry* entries = list.data();
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    const FrameList::Entry& e = entries[i];
    if (!e.runnable()) continue;
    Component* c = e.component();
    // Runnable: OnEnable ran and OnDisable has not (enabled on an active object), not destroyed.
    GB_ASSERT(c->_enableCalled && !c->_destroyed, "a frame list's entry disagrees with its component");
    GB_ASSERT(!c->_gameObject->_destroyed && c->_gameObject->_activeInHierarchy,
              "a frame hook of a component whose object cannot run");
    hook(*c);
    ++calls;
  }
  GB_ASSERT(list.data() == entries, "a frame list moved while it was walked");
  _hookCalls += calls;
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
    RunFrameHooks(_fixedUpdaters, [](Component& c) { c.FixedUpdate(); });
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

  RunFrameHooks(_updaters, [](Component& c) { c.Update(); });
  RunPhase(FramePhase::Navigation);
  _routines.Resume(RoutineWait::Point::AfterUpdate);
  RunPhase(FramePhase::Tweens);
  RunFrameHooks(_lateUpdaters, [](Component& c) { c.LateUpdate(); });
  RunPhase(FramePhase::Animation);
  RunPhase(FramePhase::Render);

  _clock.endOfFramePassed = true;
  _routines.Resume(RoutineWait::Point::EndOfFrame);
  RunPhase(FramePhase::FrameEnd);
  DestroyPending();
  CompactLists();
  _scenes.CompletePending();
}

}  // namespace gb
