/*
 * Adds up frame time in `Update` and destroys the object once the sum reaches `seconds`.
 */
#include "gluebound/props/DestroyAfter.h"

#include "gluebound/props/PropActions.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered =
    gb::RegisterType<DestroyAfter>("DestroyAfter").Field("seconds", &DestroyAfter::seconds, 0.0, 3600.0);
}  // namespace

void DestroyAfter::Update() {
  _age += engine().time().deltaTime;
  // With `seconds` 2 and frames of 0.5 s, the fourth update destroys it; with 0, the first does.
  if (_age < seconds) return;
  PropActions::Note(engine(), "DestroyAfter");
  engine().Destroy(&gameObject());
}

}  // namespace gluebound
