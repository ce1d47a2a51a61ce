/*
 * Registers the abstract bar type by name; it adds no behaviour.
 */
#include "gluebound/ui/ProgressbarBase.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ProgressbarBase>("ProgressbarBase");
}  // namespace

}  // namespace gluebound
