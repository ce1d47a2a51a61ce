/*
 * Starts a single rotation tween on its own transform and leaves the rest to the tween manager.
 */
#include "gluebound/shop/UiCoin.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
const bool registered =
    gb::RegisterType<UiCoin>("UiCoin").Field("Angle", &UiCoin::Angle).Field("Duration", &UiCoin::Duration, 0, 60);
}  // namespace

void UiCoin::Start() {
  gb::Transform& turned = transform();
  // Multiplying on the right turns around the coin's local axes; Angle is in degrees, while the
  // quaternion constructor takes radians.
  const glm::quat goal = turned.localRotation() * glm::quat(glm::radians(Angle));
  gb::TweenManager::Of(engine()).DOLocalRotateQuaternion(turned, goal, Duration);
}

}  // namespace gluebound
