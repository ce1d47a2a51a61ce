/*
 * Sends the object's rigid body to sleep once, in `Start`; an object without a body is left alone
 * and no note is made.
 */
#include "gluebound/props/AutoSleep.h"

#include "gluebound/props/PropActions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<AutoSleep>("AutoSleep");
}  // namespace

void AutoSleep::Start() {
  if (auto* body = gameObject().GetComponent<gb::Rigidbody>()) {
    body->Sleep();
    PropActions::Note(engine(), "AutoSleep");
  }
}

}  // namespace gluebound
