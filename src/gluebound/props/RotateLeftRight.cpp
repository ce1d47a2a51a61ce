/*
 * Hands the whole swing to one endless tween that Start creates. It runs a fraction from 0 to 1
 * and back, and each step blends two fixed rotations and passes the result to the body. OnDestroy
 * kills the tween through the component that owns it.
 */
#include "gluebound/props/RotateLeftRight.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathEx.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<RotateLeftRight>("RotateLeftRight")
                            .Field("duration", &RotateLeftRight::duration)
                            .Field("rotation", &RotateLeftRight::rotation)
                            .Field("easing", &RotateLeftRight::easing);
}  // namespace

void RotateLeftRight::Start() {
  gb::Rigidbody* body = gameObject().GetComponent<gb::Rigidbody>();
  // A zero-length swing would turn round every frame for ever without moving.
  if (!body || !(duration > 0)) return;
  const glm::quat from = body->rotation();
  // The blend takes the shorter arc between the two orientations: a target of 270 degrees about y,
  // seen from no rotation, is swung as 90 degrees the other way.
  const glm::quat to = gb::EulerToQuat(rotation);
  gb::Ref<gb::Rigidbody> ref = body;
  gb::TweenManager::Of(engine())
      .To(*this, 0.0f, 1.0f, duration,
          [ref, from, to](float t) {
            // The body can go before this component does, so the reference is tested at each step.
            if (ref) ref->MoveRotation(glm::slerp(from, to, t));
          })
      .SetEase(easing)
      .SetLoops(-1, gb::LoopType::Yoyo);
}

void RotateLeftRight::OnDestroy() { gb::TweenManager::Of(engine()).Kill(*this); }

}  // namespace gluebound
