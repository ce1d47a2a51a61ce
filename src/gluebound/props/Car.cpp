/*
 * Ties the body's kinematic flag to whether the driver is killed, checked every frame rather than
 * by an event.
 */
#include "gluebound/props/Car.h"

#include "gluebound/enemies/Enemy.h"
#include "gluebound/props/PropActions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Car>("Car").Field("enemy", &Car::enemy);
}  // namespace

void Car::Awake() { _body = gameObject().GetComponent<gb::Rigidbody>(); }

void Car::Update() {
  const Enemy* driver = enemy.Get();
  gb::Rigidbody* body = _body.Get();
  if (!driver || !body) return;
  const bool kinematic = !driver->IsKilled();
  // Acts only on a change, so the flag is set and noted once per switch, not every frame.
  if (body->isKinematic() == kinematic) return;
  body->SetKinematic(kinematic);
  PropActions::Note(engine(), "Car");
}

}  // namespace gluebound
