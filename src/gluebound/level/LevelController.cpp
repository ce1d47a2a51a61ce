#include "gluebound/level/LevelController.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<LevelController>("LevelController");
}  // namespace

}  // namespace gluebound
