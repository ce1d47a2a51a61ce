#include "gluebound/effects/ShakerShaker.h"

#include <algorithm>

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ShakerShaker>("ShakerShaker");
}  // namespace

void ShakerShaker::InduceStress(float stress) { _trauma = std::clamp(_trauma + stress, 0.0f, 1.0f); }

}  // namespace gluebound
