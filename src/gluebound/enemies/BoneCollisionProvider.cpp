/*
 * Hands each contact that begins on the object's body to a callback set from outside, and drops it
 * while none is set.
 */
#include "gluebound/enemies/BoneCollisionProvider.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<BoneCollisionProvider>("BoneCollisionProvider");
}  // namespace

void BoneCollisionProvider::OnCollisionEnter(const gb::Collision& collision) {
  if (enterCallback) enterCallback(collision);
}

}  // namespace gluebound
