#include "gluebound/ui/TutorialStep2View.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<TutorialStep2View>("TutorialStep2View").Base<HyperView>();
}  // namespace

}  // namespace gluebound
