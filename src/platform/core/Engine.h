#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/ComponentIndex.h"
#include "platform/core/FrameList.h"
#include "platform/core/EngineService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace gb {

/// Points of the frame at which engine services (physics, tweens, animation, rendering) hook in.
enum class FramePhase {
  PhysicsStep,  ///< once per fixed step, after every FixedUpdate of that step
  Navigation,   ///< after Update, before the routines resumed after it
  Tweens,       ///< after Update and the routines resumed after it
  Animation,    ///< after LateUpdate
  Render,       ///< after animation
  FrameEnd,     ///< after end-of-frame routines, before deferred destruction
};
inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::FrameEnd) + 1;

class Platform;

/// The object world of one run: scene objects, their components, the frame loop, time, routines
/// and scenes, standing on one `Platform` (the services outside the world). One engine is
/// "current" at a time (the newest alive); static helpers such as `Time` and scene-wide singletons
/// read that one, and tests make their own (tests/support/TestContext).
///
/// A frame, in order:
///  1. `Start` of components that have not started;
///  2. as many fixed steps as the accumulated game time asks: every `FixedUpdate`, then the
///     physics step (contact and trigger hooks are delivered there); then `Start` again for
///     components created by those steps;
///  3. `Update`; navigation agents; routines whose waits are over; tweens; `LateUpdate`; animation; rendering;
///  4. end-of-frame routines; deferred destruction (`OnDisable`, `OnDestroy`);
///  5. completion of scene loads and unloads.
class Engine {
public:
  /// An engine on `platform`, which must outlive it.
  explicit Engine(Platform& platform);
  /// An engine on a quiet platform of its own (benchmarks, tests of the object world alone).
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The newest engine alive. Aborts when there is none: game code always runs inside one.
  static Engine& Current();
  static Engine* TryCurrent();

  Platform& platform() const { return *_platform; }

  // --- objects -----------------------------------------------------------------------------
  /// A new active root object in `scene` (the active scene when null).
  GameObject* CreateGameObject(std::string name = "GameObject", Scene* scene = nullptr);
  /// A new object whose hooks wait for `CompleteConstruction`: loaders build a whole scene or
  /// template, set its fields and then complete it, or throw it away with `DiscardConstruction`.
  GameObject* CreateGameObjectUnderConstruction(std::string name, Scene* scene);
  /// Makes the given objects active (those active themselves under active parents), then runs
  /// their `Awake` and `OnEnable` (parents before children, in list order) and queues their
  /// `Start`: every `Awake` sees the whole set active.
  void CompleteConstruction(const std::vector<GameObject*>& objects);
  /// Deletes objects that were never completed, without running any hook.
  void DiscardConstruction(const std::vector<GameObject*>& objects);

  /// Destroys an object (with its children and components) or one component at the end of the
  /// frame. Handles to it test false at once; `OnDisable`/`OnDestroy` run once, at frame end.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  /// Keeps a root object (and its children) alive across scene loads and unloads.
  void DontDestroyOnLoad(GameObject* object);

  /// All live objects in creation order (objects under construction excluded).
  std::vector<GameObject*> AllObjects() const;

  /// The first component of type T on an object of the loaded scenes (active ones only unless
  /// `includeInactive`), in object creation order. Interfaces are found too. Answered from a
  /// per-type index, so the cost follows the number of Ts, not of objects.
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const ComponentIndex::Entry& e : IndexOf<T>())
      if (e.component && Searchable(*e.component, includeInactive)) return dynamic_cast<T*>(e.component);
    return nullptr;
  }
  /// An active T if there is one, otherwise an inactive one. While a scene is being built the
  /// objects after the one waking are not active yet, so lookups made at creation use this.
  template <typename T>
  T* FindObjectOfTypePreferActive() const {
    if (T* active = FindObjectOfType<T>()) return active;
    return FindObjectOfType<T>(/*includeInactive=*/true);
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const ComponentIndex::Entry& e : IndexOf<T>())
      if (e.component && Searchable(*e.component, includeInactive)) out.push_back(dynamic_cast<T*>(e.component));
    return out;
  }
  /// Each T that `FindObjectsOfType` would list, in its order, given to `visit` without making
  /// the list (for per-frame searches). `visit` must not add or destroy components.
  template <typename T, typename Visit>
  void ForEachObjectOfType(Visit&& visit, bool includeInactive = false) const {
    for (const ComponentIndex::Entry& e : IndexOf<T>())
      if (e.component && Searchable(*e.component, includeInactive)) visit(*dynamic_cast<T*>(e.component));
  }
  /// The first active object with this name in the loaded scenes, or nullptr.
  GameObject* Find(const std::string& name) const;
  /// The first active object with this tag, or nullptr.
  GameObject* FindWithTag(const std::string& tag) const;

  // --- application ---------------------------------------------------------------------------
  /// Tells every live component that focus was gained or lost (ignored when nothing changed).
  void NotifyApplicationFocus(bool focused);
  /// Tells every live component that the application quits. Runs once.
  void NotifyApplicationQuit();
  bool hasFocus() const { return _hasFocus; }

  // --- frame -------------------------------------------------------------------------------
  /// Runs one whole frame that took `unscaledDelta` seconds of real time.
  void Frame(double unscaledDelta);
  using PhaseHandler = std::function<void()>;
  /// Handlers run in the order they were added; one added during its phase runs in that same
  /// phase, and one may remove itself or others while its phase runs.
  int AddPhaseHandler(FramePhase phase, PhaseHandler handler);
  void RemovePhaseHandler(int id);

  TimeState& time() { return _time; }
  const TimeState& time() const { return _time; }
  const FrameClock& clock() const { return _clock; }
  RoutineScheduler& routines() { return _routines; }
  SceneManager& scenes() { return _scenes; }
  const SceneManager& scenes() const { return _scenes; }
  /// Data assets and parsed templates, read once per path; its root follows
  /// `scenes().SetAssetRoot`.
  AssetDatabase& assets() { return _assets; }

  /// The engine's service of type T, or nullptr (see `PhysicsWorld::Of`).
  template <typename T>
  T* FindService() const {
    for (const auto& s : _services)
      if (T* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  /// The engine's one T, made as `T(engine)` on first use.
  template <typename T>
  T& Service() {
    if (T* existing = FindService<T>()) return *existing;
    return AddService(std::make_unique<T>(*this));
  }
  template <typename T>
  T& AddService(std::unique_ptr<T> service) {
    T& raw = *service;
    _services.push_back(std::move(service));
    return raw;
  }

  /// Component hook calls made so far (Update, LateUpdate, FixedUpdate); for the benchmarks.
  long hookCalls() const { return _hookCalls; }

private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  /// Calls `hook` on every active and enabled component of the live objects.
  void ForEachActiveComponent(const std::function<void(Component&)>& hook);
  /// Calls `hook` on each component of `list` that is active and enabled; a component whose hook
  /// turns out not to be overridden leaves the list from inside the hook.
  template <typename CallHook>
  void RunFrameHooks(FrameList& list, CallHook hook);

  bool Searchable(const GameObject& o, bool includeInactive) const {
    return !o._destroyed && !o._constructing && (includeInactive || o._activeInHierarchy);
  }
  bool Searchable(const Component& c, bool includeInactive) const {
    return !c._destroyed && Searchable(*c._gameObject, includeInactive);
  }
  template <typename T>
  const std::vector<ComponentIndex::Entry>& IndexOf() const {
    const int query = ComponentIndex::QueryOf<T>();
    if (const auto* entries = _index.Find(query)) return *entries;
    return BuildIndex(query, &ComponentIndex::Is<T>);
  }
  const std::vector<ComponentIndex::Entry>& BuildIndex(int query, ComponentIndex::Matcher matcher) const;

  GameObject* NewObject(std::string name, Scene* scene, bool constructing);
  void OnComponentAttached(GameObject& object, Component& component);
  void Activate(GameObject& object);      // object became active in the hierarchy
  void MarkActive(GameObject& object, std::vector<GameObject*>& activated);  // the subtree, parents first
  void Deactivate(GameObject& object);    // object stopped being active in the hierarchy
  void Wake(Component& c);                // Awake (the first time) and OnEnable, when active
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void QueueStart(Component& c);
  void RunStarts();
  void RunFixedSteps();
  void RunPhase(FramePhase phase);
  void MarkDestroyed(GameObject& object);   // the subtree's handles test false from now on
  void DestroyPending();
  void DestroyNow(GameObject& object);      // hooks and removal of one object subtree
  void DestroyComponentNow(Component& c);
  void LeaveFrameLists(Component& c);
  void UpdateRunnable(Component& c);  // after `_enableCalled` or `_destroyed` changed
  void FreeObject(GameObject& object);
  void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const;
  void CompactLists();
  void MoveToScene(GameObject& root, Scene* scene);
  void SetSceneRecursive(GameObject& object, Scene* scene);

  static std::uint32_t& UpdateSlot(Component& c) { return c._frameSlots[0]; }
  static std::uint32_t& LateUpdateSlot(Component& c) { return c._frameSlots[1]; }
  static std::uint32_t& FixedUpdateSlot(Component& c) { return c._frameSlots[2]; }


  std::unique_ptr<Platform> _ownPlatform;  // only when made without one
  Platform* _platform;
  TimeState _time;
  FrameClock _clock;
  RoutineScheduler _routines{_clock};
  SceneManager _scenes{*this};
  AssetDatabase _assets;
  // Creation order; null where an object was freed, until the gaps are closed at a frame's end.
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::size_t _objectGaps = 0;
  mutable ComponentIndex _index;
  std::vector<Ref<Component>> _startQueue;
  FrameList _updaters{&Engine::UpdateSlot};
  FrameList _lateUpdaters{&Engine::LateUpdateSlot};
  FrameList _fixedUpdaters{&Engine::FixedUpdateSlot};
  std::vector<GameObject*> _pendingObjects, _destroyingObjects;
  std::vector<Component*> _pendingComponents, _destroyingComponents;
  std::vector<GameObject*> _doomed;  // the subtree being destroyed; kept to spare allocations
  struct PhaseEntry {
    int id;  // 0 once removed while its phase ran
    PhaseHandler handler;
  };
  // Per phase; entries are boxed so that a handler stays put while handlers are added.
  std::vector<std::unique_ptr<PhaseEntry>> _phaseHandlers[kFramePhaseCount];
  int _runningPhases = 0;
  bool _phaseHandlersRemoved = false;
  int _nextPhaseHandlerId = 1;
  long _hookCalls = 0;
  bool _hasFocus = false;
  bool _quitNotified = false;
  Engine* _previousCurrent = nullptr;
  // Last member: destroyed first of the members but after the destructor cleared the objects.
  std::vector<std::unique_ptr<EngineService>> _services;
};

}  // namespace gb
