/*
 * Keeps the list of a scene's root objects, where each root stores its own slot so that leaving
 * needs no search. A slot of UINT32_MAX means "not a root here".
 */
#include "platform/scene/Scene.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace gb {

const std::vector<GameObject*>& Scene::rootObjects() const {
  if (_rootGaps) CloseGaps();
  return _roots;
}

void Scene::AddRoot(GameObject& object) {
  GB_ASSERT(object._rootSlot == UINT32_MAX, "an object became a root of its scene twice");
  object._rootSlot = static_cast<std::uint32_t>(_roots.size());
  _roots.push_back(&object);
}

void Scene::RemoveRoot(GameObject& object) {
  if (object._rootSlot == UINT32_MAX) return;
  GB_ASSERT(object._rootSlot < _roots.size() && _roots[object._rootSlot] == &object,
            "a scene lost track of one of its roots");
  _roots[object._rootSlot] = nullptr;
  object._rootSlot = UINT32_MAX;
  // With 64 slots, the 17th gap closes them, since 17 * 4 = 68 exceeds 64; the floor of 16 spares
  // short lists repeated passes.
  if (++_rootGaps > 16 && _rootGaps * 4 > _roots.size()) CloseGaps();
}

void Scene::ForgetRoots() {
  for (GameObject* o : _roots)
    if (o) o->_rootSlot = UINT32_MAX;
  _roots.clear();
  _rootGaps = 0;
}

void Scene::CloseGaps() const {
  std::size_t kept = 0;
  // Compacting in place works because `kept` never runs ahead of the slot being read, and the
  // order of the roots survives.
  for (GameObject* o : _roots) {
    if (!o) continue;
    o->_rootSlot = static_cast<std::uint32_t>(kept);
    _roots[kept++] = o;
  }
  _roots.resize(kept);
  _rootGaps = 0;
}

}  // namespace gb
