#pragma once

#include <functional>
#include <string>

namespace gb {

class Component;
class GameObject;

/// The names animation events may call: a clip's event calls every handler of that name on the
/// components of the animator's object. Each component type registers its handlers once:
///
///   static const bool events = gb::RegisterAnimationEvent<Walker>("AnimationEventStep", &Walker::AnimationEventStep);
///
/// A handler registered for a base class is found on derived components too.
using AnimationEventHandler = std::function<bool(Component&)>;  // false: not this component's type
void AddAnimationEventHandler(std::string name, AnimationEventHandler handler);

template <typename T>
bool RegisterAnimationEvent(std::string name, void (T::*method)()) {
  AddAnimationEventHandler(std::move(name), [method](Component& c) {
    T* t = dynamic_cast<T*>(&c);
    if (!t) return false;
    (t->*method)();
    return true;
  });
  return true;
}

/// Calls the handlers named `name` on the enabled components of `object`; returns how many ran.
int DispatchAnimationEvent(GameObject& object, const std::string& name);

}  // namespace gb
