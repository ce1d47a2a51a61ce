/*
 * Holds the parts of the scene object helpers that need the engine, a coroutine or the world
 * bounds interface.
 */
#include "gluebound/framework/helpers/SceneObjectEx.h"

#include "platform/core/Engine.h"
#include "platform/core/HasWorldBounds.h"

namespace gluebound {

namespace {

// Taking action by value puts it in the coroutine frame; a reference would dangle once DelayedCall
// has returned.
gb::Routine CallAfter(float delay, std::function<void()> action) {
  co_await gb::WaitForSeconds{delay};
  action();
}

}  // namespace

void SceneObjectEx::Destroy(gb::GameObject& object) {
  object.engine().Destroy(&object);
}

gb::RoutineHandle SceneObjectEx::DelayedCall(gb::Component& host, float delay, std::function<void()> action) {
  return host.StartRoutine(CallAfter(delay, std::move(action)));
}

gb::Bounds SceneObjectEx::GetBounds(const gb::GameObject& object) {
  const glm::vec3 position = object.transform().position();
  // Starts as a zero-size box, so an object without such parts yields just its position.
  gb::Bounds bounds{position, position};
  for (const gb::HasWorldBounds* part : object.GetComponentsInChildren<gb::HasWorldBounds>())
    bounds.Encapsulate(part->worldBounds());
  return bounds;
}

}  // namespace gluebound
