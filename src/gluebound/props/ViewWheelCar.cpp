/*
 * Aims the wheel anew each frame from its current world position, so earlier turns are replaced
 * and not added to. Without a parent, world y serves as up.
 */
#include "gluebound/props/ViewWheelCar.h"

#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ViewWheelCar>("ViewWheelCar");
}  // namespace

void ViewWheelCar::Update() {
  const gb::Transform* parent = transform().parent();
  const glm::vec3 up = parent ? parent->up() : glm::vec3(0, 1, 0);
  transform().LookAt(transform().position() + glm::vec3(0, 10, 0), up);
}

}  // namespace gluebound
