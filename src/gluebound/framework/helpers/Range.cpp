/*
 * Tests, clamps and draws floats between two ends, sorting the ends before a test or clamp, and
 * registers the type with both fields.
 */
#include "gluebound/framework/helpers/Range.h"

#include <algorithm>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Range>("Range").Field("min", &Range::min).Field("max", &Range::max);
}  // namespace

bool Range::IsInRange(float value) const {
  return std::min(min, max) <= value && value <= std::max(min, max);
}

float Range::Random() const { return Random(gb::Engine::Current().platform().random()); }

float Range::Random(gb::Random& source) const { return source.Range(min, max); }

float Range::ClampValue(float value) const {
  // std::clamp needs its low bound not above its high one: ends 2 and 1 become 1 and 2, so 3 gives
  // 2.
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

void Range::ClampValue(float* value) const {
  *value = ClampValue(*value);
}

}  // namespace gluebound
