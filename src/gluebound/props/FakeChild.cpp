/*
 * Rebuilds a parent-child pose by hand each frame. SetParent, or the scene fields through Awake,
 * gives an offset and a turn in the parent's space, and LateUpdate multiplies them back onto the
 * parent's current pose.
 */
#include "gluebound/props/FakeChild.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<FakeChild>("FakeChild")
                            .Field("parent", &FakeChild::parent)
                            .Field("pos", &FakeChild::pos)
                            .Field("fw", &FakeChild::fw)
                            .Field("up", &FakeChild::up);
}  // namespace

void FakeChild::Awake() {
  // A parent given by the scene counts too, so ParentLost can report it when it goes.
  _hadParent = static_cast<bool>(parent);
  _localRotation = gb::LookRotation(fw, up);
}

void FakeChild::SetParent(gb::GameObject* newParent) {
  parent = newParent;
  _hadParent = newParent != nullptr;
  // Passing null lets go on purpose: _hadParent is now false, so ParentLost does not report it.
  if (!newParent) return;
  const gb::Transform& p = newParent->transform();
  const glm::quat inverse = glm::inverse(p.rotation());
  // Undoes the parent's turn but not its scale. With the parent at (2, 0, 0) turned 90 degrees
  // about y and this object at (5, 0, 0), pos becomes (0, 0, 3).
  pos = inverse * (transform().position() - p.position());
  _localRotation = inverse * transform().rotation();
  // Keeps the public fields in step; LateUpdate reads only _localRotation, so changing fw or up
  // later does not turn the object.
  fw = _localRotation * glm::vec3(0, 0, 1);
  up = _localRotation * glm::vec3(0, 1, 0);
}

void FakeChild::LateUpdate() {
  gb::GameObject* followed = parent.Get();
  if (!followed) return;
  // The recorded turn itself rather than one rebuilt from `fw` and `up` every frame: the same
  // pose, without the rounding of a look rotation.
  const gb::Transform& p = followed->transform();
  transform().SetPositionAndRotation(p.position() + p.rotation() * pos, p.rotation() * _localRotation);
}

}  // namespace gluebound
