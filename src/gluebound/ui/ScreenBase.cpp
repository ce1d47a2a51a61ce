/*
 * Shows and hides a screen through the active state of its object.
 */
#include "gluebound/ui/ScreenBase.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ScreenBase>("ScreenBase");
}  // namespace

// Although pure virtual, the destructor needs this body because derived destructors call it.
ScreenBase::~ScreenBase() = default;

void ScreenBase::Show() { gameObject().SetActive(true); }

void ScreenBase::Hide() { gameObject().SetActive(false); }

}  // namespace gluebound
