/*
 * Makes `HyperController` known to the type registry under its name at start-up.
 */
#include "gluebound/framework/core/HyperController.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {
namespace {

const bool registered = gb::RegisterType<HyperController>("HyperController");

}  // namespace
}  // namespace gluebound
