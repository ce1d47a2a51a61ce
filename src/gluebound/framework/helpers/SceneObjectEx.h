#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/math/Bounds.h"

namespace gluebound {

/// Conveniences on scene objects that the game's components share.
class SceneObjectEx {
public:
  SceneObjectEx() = delete;

  /// The object's component of type T, else a newly added one.
  template <typename T>
  static T* GetOrAddComponent(gb::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.template AddComponent<T>();
  }

  /// Destroys the object at the end of the frame (the engine always plays, so destruction is
  /// always the deferred one); its handles test false at once.
  static void Destroy(gb::GameObject& object);

  /// Calls `action` after `delay` seconds of game time, as a routine of `host`: it is dropped
  /// when `host`'s object is destroyed or deactivated first.
  static gb::RoutineHandle DelayedCall(gb::Component& host, float delay, std::function<void()> action);

  /// The object's layer bit is set in `mask`.
  static bool LayerInsideMask(const gb::GameObject& object, std::uint32_t mask) {
    return ((mask >> object.layer()) & 1u) != 0;
  }

  /// A box around the object's position, grown to hold the world bounds of every active
  /// component below it that takes up space (gb::HasWorldBounds: renderers, colliders).
  static gb::Bounds GetBounds(const gb::GameObject& object);

  /// Distance between the two objects' positions.
  static float Distance(const gb::GameObject& a, const gb::GameObject& b) {
    return glm::distance(a.transform().position(), b.transform().position());
  }

  // One axis of the world position, or of the local scale; a setter keeps the other two.
  static float x(const gb::GameObject& o) { return o.transform().position().x; }
  static float y(const gb::GameObject& o) { return o.transform().position().y; }
  static float z(const gb::GameObject& o) { return o.transform().position().z; }
  static void x(gb::GameObject& o, float v) { SetPositionAxis(o, 0, v); }
  static void y(gb::GameObject& o, float v) { SetPositionAxis(o, 1, v); }
  static void z(gb::GameObject& o, float v) { SetPositionAxis(o, 2, v); }
  static float lsx(const gb::GameObject& o) { return o.transform().localScale().x; }
  static float lsy(const gb::GameObject& o) { return o.transform().localScale().y; }
  static float lsz(const gb::GameObject& o) { return o.transform().localScale().z; }
  static void lsx(gb::GameObject& o, float v) { SetScaleAxis(o, 0, v); }
  static void lsy(gb::GameObject& o, float v) { SetScaleAxis(o, 1, v); }
  static void lsz(gb::GameObject& o, float v) { SetScaleAxis(o, 2, v); }

  static glm::vec2 xy(const glm::vec3& v) { return {v.x, v.y}; }
  static glm::vec2 xz(const glm::vec3& v) { return {v.x, v.z}; }
  static glm::vec2 yz(const glm::vec3& v) { return {v.y, v.z}; }

private:
  static void SetPositionAxis(gb::GameObject& o, int axis, float v) {
    glm::vec3 p = o.transform().position();
    p[axis] = v;
    o.transform().SetPosition(p);
  }
  static void SetScaleAxis(gb::GameObject& o, int axis, float v) {
    glm::vec3 s = o.transform().localScale();
    s[axis] = v;
    o.transform().SetLocalScale(s);
  }
};

}  // namespace gluebound
