/*
 * Registers `HyperController` by name during static initialisation, before `main` uses it.
 */
#include "gluebound/framework/HyperController.h"

#include "platform/core/TypeRegistry.h"

namespace gluebound {
namespace {

const bool registered = gb::RegisterType<HyperController>("HyperController");

}  // namespace
}  // namespace gluebound
