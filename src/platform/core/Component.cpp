/*
 * Gives components their link to the engine, reached through the owning object, so most calls here
 * need the component to be attached first. Enabling and routine calls check the object's state,
 * then hand over to the engine, which runs the hooks and keeps the lists.
 */
#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
Engine& Component::engine() const { return _gameObject->engine(); }
const std::string& Component::name() const { return _gameObject->name(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Only the flag changes here; when the object later wakes, the engine reads it to decide whether
  // OnEnable runs.
  if (_destroyed || _gameObject->_constructing || !_gameObject->activeInHierarchy()) return;
  if (enabled)
    engine().EnableComponent(*this);
  else
    engine().DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return _enabled && !_destroyed && _gameObject->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (_destroyed || !_gameObject->activeInHierarchy()) {
    // Same rule as for a running routine: an inactive or destroyed owner runs none.
    Log::Warning("StartRoutine on inactive or destroyed '" + name() + "' ignored");
    return {};
  }
  return engine().routines().Start(*this, std::move(routine));
}

// An override that calls this base version also drops itself from the list and gets no further
// updates.
void Component::Update() {
  if (_gameObject) _gameObject->engine()._updaters.Remove(*this);
}
void Component::LateUpdate() {
  if (_gameObject) _gameObject->engine()._lateUpdaters.Remove(*this);
}
void Component::FixedUpdate() {
  if (_gameObject) _gameObject->engine()._fixedUpdaters.Remove(*this);
}

void Component::StopRoutine(const RoutineHandle& handle) { engine().routines().Stop(handle); }
void Component::StopAllRoutines() { engine().routines().StopAllOf(*this); }

std::string Component::TypeName() const {
  // The dereference makes typeid yield the most derived class, not Component.
  if (const TypeInfo* info = TypeRegistry::Instance().FindByTypeId(typeid(*this))) return info->name;
  return typeid(*this).name();
}

}  // namespace gb
