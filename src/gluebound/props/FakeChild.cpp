/*
 * Keeps an object at a fixed pose relative to another: SetParent stores the offset in the parent's
 * frame, and LateUpdate applies it again.
 */
#include "gluebound/props/FakeChild.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<FakeChild>("FakeChild");
}  // namespace

void FakeChild::SetParent(gb::GameObject* parent) {
  _parent = parent;
  // Tells a parent that has gone from one cleared with null.
  _hadParent = parent != nullptr;
  if (!parent) return;
  const gb::Transform& p = parent->transform();
  const glm::quat inverse = glm::inverse(p.rotation());
  // The parent's scale is left out here and in LateUpdate, so the offset keeps its world length.
  _localPosition = inverse * (transform().position() - p.position());
  _localRotation = inverse * transform().rotation();
}

void FakeChild::LateUpdate() {
  gb::GameObject* parent = _parent.Get();
  if (!parent) return;
  const gb::Transform& p = parent->transform();
  transform().SetPositionAndRotation(p.position() + p.rotation() * _localPosition, p.rotation() * _localRotation);
}

}  // namespace gluebound
