#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// Base of scene controllers (the shop controller derives from it). Registered as
/// "HyperController"; it adds nothing of its own.
class HyperController : public gb::Component {};

}  // namespace gluebound
