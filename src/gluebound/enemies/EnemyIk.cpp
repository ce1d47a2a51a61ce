/*
 * Points the animator's look-at at the main camera on each IK pass, finding the camera anew so
 * that a switch is followed, and does nothing without one.
 */
#include "gluebound/enemies/EnemyIk.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<EnemyIk>("EnemyIk");
}  // namespace

void EnemyIk::OnAnimatorIK(gb::Animator& animator) {
  gb::Camera* camera = gb::Camera::main(engine());
  if (!camera) return;
  animator.SetLookAtWeight(1, 0, 1);
  animator.SetLookAtPosition(camera->transform().position());
}

}  // namespace gluebound
