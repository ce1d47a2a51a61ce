/*
 * Adds a force of constant size towards the target on every physics step, however far away it is.
 * The body is looked up once, in Awake.
 */
#include "gluebound/props/ForceToTarget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ForceToTarget>("ForceToTarget")
                            .Field("Target", &ForceToTarget::Target)
                            .Field("Force", &ForceToTarget::Force);
}  // namespace

void ForceToTarget::Awake() { _body = gameObject().GetComponent<gb::Rigidbody>(); }

void ForceToTarget::FixedUpdate() {
  gb::Rigidbody* body = _body.Get();
  const gb::GameObject* target = Target.Get();
  if (!body || !target) return;
  const glm::vec3 d = target->transform().position() - transform().position();
  const float length = glm::length(d);
  // Written as a negation so that a NaN length returns as well as a zero one.
  if (!(length > 0)) return;
  // Normalises and scales in one step: for d (3, 0, 4) and Force 10 the factor is 2, giving (6, 0,
  // 8), of size 10.
  body->AddForce(d * (Force / length));
}

}  // namespace gluebound
