#include "gluebound/stages/Stage.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Stage>("Stage");
}  // namespace

void Stage::OnBeginTrigger() {
  if (_isComplete) return;
  OnBeginEvent.Raise(this);
}

}  // namespace gluebound
