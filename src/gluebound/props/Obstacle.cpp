/*
 * Registers the Obstacle component by name, with no fields to load.
 */
#include "gluebound/props/Obstacle.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Obstacle>("Obstacle");
}  // namespace

}  // namespace gluebound
