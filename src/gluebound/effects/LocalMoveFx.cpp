#include "gluebound/effects/LocalMoveFx.h"

#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<LocalMoveFx>("LocalMoveFx");

constexpr float kDistance = 50.0f;
}  // namespace

void LocalMoveFx::OnEnable() {
  gb::Transform& own = transform();
  // Its forward axis as its parent sees it, so the step is in the same space as the position.
  own.SetLocalPosition(own.localPosition() + own.localRotation() * gb::kForward * kDistance);
}

}  // namespace gluebound
