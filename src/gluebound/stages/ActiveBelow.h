#pragma once

#include <vector>

#include "platform/core/GameObject.h"

namespace gluebound {

// Lookups made while a scene is being built: the objects after the one waking are not active in
// the hierarchy yet, though they will be, so these read the objects' own active flags instead.

/// True when the object and every ancestor are switched on.
inline bool ActiveBySelfFlags(const gb::GameObject& object) {
  for (const gb::Transform* t = &object.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

/// The T components on `object` and on its switched-on descendants, depth first (hierarchy order).
template <typename T>
void CollectActiveBelow(const gb::GameObject& object, std::vector<T*>& out) {
  if (!object.activeSelf() || object.destroyed()) return;
  for (T* c : object.GetComponents<T>()) out.push_back(c);
  for (const gb::Transform* child : object.transform().children()) CollectActiveBelow(child->gameObject(), out);
}

}  // namespace gluebound
