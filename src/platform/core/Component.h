#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gb {

class Engine;
class GameObject;
class Transform;
struct Collision;
class Collider;

/// Base of every behaviour attached to a scene object.
///
/// Hooks, in the order the engine calls them (see docs/engine.md for the whole frame):
/// - `Awake`: once, when the object is first active in the hierarchy (for a scene or template,
///   after every object and field of it exists, so references may be followed).
/// - `OnEnable` / `OnDisable`: each time the component becomes active-and-enabled or stops being so.
/// - `Start`: once, before the component's first `Update`, after every `Awake` of the same load.
/// - `FixedUpdate` (each physics step), `Update` (each frame), `LateUpdate` (after all updates).
/// - `OnDestroy`: once, at the end of the frame in which the component or its object was destroyed.
/// Subscriptions made in `Awake` or `OnEnable` are not undone by the engine: unsubscribe in
/// `OnDestroy` / `OnDisable`.
class Component : public Object {
public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  Engine& engine() const;
  /// The object's name.
  const std::string& name() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;

  /// Starts a routine owned by this component: it runs at once up to its first wait. It stops
  /// when this component's object is destroyed or deactivated, or through the handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of the per-frame hooks take the component off the engine's list of that
  // hook, so the engine stops calling them after the first time: an object only pays for the
  // hooks it uses, and the walk over a list reads nothing of a component after calling it.
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// The application gained (true) or lost (false) input focus: at launch, on returning to the
  /// foreground, and around full-screen advertisements.
  virtual void OnApplicationFocus(bool) {}
  /// The application is about to quit; the last chance to record the session.
  virtual void OnApplicationQuit() {}

  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  /// A joint on this object broke under `breakForce`; the joint is destroyed at frame end.
  virtual void OnJointBreak(float /*breakForce*/) {}

  /// The registered type name (the name used in scene files), or the C++ name when unregistered.
  std::string TypeName() const;

private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _destroyed = false;     // Destroy was called; OnDestroy runs at frame end
  bool _inFrameLists = false;
  // A routine was ever started on it; without one, destroying or deactivating it skips the
  // scheduler's list.
  mutable bool _hasRoutines = false;
  // Positions in the engine's Update, LateUpdate and FixedUpdate lists (FrameList::kNoSlot when out).
  std::uint32_t _frameSlots[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
};

}  // namespace gb
