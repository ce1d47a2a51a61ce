/*
 * Answers a gluing tape with a single impulse on this object's body. Awake finds the body, and
 * OnTapeAttached checks it against the newly glued ones.
 */
#include "gluebound/props/ObstacleForce.h"

#include <algorithm>

#include "gluebound/props/PropActions.h"
#include "gluebound/tape/Tape.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ObstacleForce>("ObstacleForce").Field("force", &ObstacleForce::force);
}  // namespace

void ObstacleForce::Awake() { _body = gameObject().GetComponent<gb::Rigidbody>(); }

void ObstacleForce::OnTapeAttached(const std::vector<gb::Rigidbody*>&, const std::vector<gb::Rigidbody*>& justAttached,
                                   Tape* tape) {
  gb::Rigidbody* body = _body.Get();
  // Only a body listed in justAttached is pushed, so a call about other bodies does not knock this
  // one again.
  if (!body || !tape || std::find(justAttached.begin(), justAttached.end(), body) == justAttached.end()) return;
  PropActions::Note(engine(), "ObstacleForce");
  // An impulse changes velocity at once, divided by mass: force 10 on a body of mass 2 adds 5 to
  // its speed.
  body->AddForce(tape->transform().forward() * force, gb::ForceMode::Impulse);
}

}  // namespace gluebound
