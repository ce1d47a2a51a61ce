#include "gluebound/framework/helpers/IntRange.h"

#include <algorithm>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"

namespace gluebound {

bool IntRange::IsInRange(std::int32_t value) const {
  return min <= value && value <= max;
}

std::int32_t IntRange::Random() const {
  return gb::Engine::Current().platform().random().Range(min, max);
}

std::int32_t IntRange::ClampValue(std::int32_t value) const {
  // Not std::clamp: a reversed range would be undefined there; this keeps `min` winning instead.
  return std::max(min, std::min(value, max));
}

void IntRange::ClampValue(std::int32_t* value) const {
  *value = ClampValue(*value);
}

}  // namespace gluebound
