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

void FakeChild::Awake() { _hadParent = static_cast<bool>(parent); }

void FakeChild::SetParent(gb::GameObject* newParent) {
  parent = newParent;
  _hadParent = newParent != nullptr;
  if (!newParent) return;
  const gb::Transform& p = newParent->transform();
  pos = p.InverseTransformPoint(transform().position());
  fw = p.InverseTransformDirection(transform().forward());
  up = p.InverseTransformDirection(transform().up());
}

void FakeChild::LateUpdate() {
  gb::GameObject* followed = parent.Get();
  if (!followed) return;
  const gb::Transform& p = followed->transform();
  transform().SetPositionAndRotation(p.TransformPoint(pos),
                                     gb::LookRotation(p.TransformDirection(fw), p.TransformDirection(up)));
}

}  // namespace gluebound
