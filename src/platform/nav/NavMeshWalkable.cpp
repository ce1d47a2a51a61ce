/*
 * Registers the walkable-ground marker by name, giving its area the range 0..15.
 */
#include "platform/nav/NavMeshWalkable.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered =
    RegisterType<NavMeshWalkable>("NavMeshWalkable").Field("area", &NavMeshWalkable::area, 0, 15);
}  // namespace
}  // namespace gb
