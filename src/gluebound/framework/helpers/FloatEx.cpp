#include "gluebound/framework/helpers/FloatEx.h"

#include <algorithm>
#include <cmath>

namespace gluebound {

float FloatEx::Remap(float value, float from1, float to1, float from2, float to2, bool clamp) {
  if (from1 == to1) return from2;
  const float result = (value - from1) / (to1 - from1) * (to2 - from2) + from2;
  return clamp ? std::clamp(result, std::min(from2, to2), std::max(from2, to2)) : result;
}

float FloatEx::Remap01(float value, float from1, float to1) {
  if (from1 == to1) return 0.0f;
  return std::clamp((value - from1) / (to1 - from1), 0.0f, 1.0f);
}

float FloatEx::RoundTo(float value, float step) {
  if (step == 0.0f) return value;
  // In float on purpose: 0.35f / 0.1f is exactly 3.5 in float but 3.4999999 in double, and the
  // callers expect the decimal half to round to even.
  const float steps = value / step;
  // Spelled out rather than std::rint, which would depend on the current rounding mode.
  float rounded = std::floor(steps);
  const float fraction = steps - rounded;
  if (fraction > 0.5f || (fraction == 0.5f && std::fmod(rounded, 2.0f) != 0.0f)) rounded += 1.0f;
  return rounded * step;
}

bool FloatEx::InRange(float value, float bottom, float top) {
  return bottom <= value && value <= top;
}

bool FloatEx::Approx(float x, float y, float eps) {
  return x == y || std::fabs(x - y) < (std::fabs(x) + std::fabs(y) + 10.0f) * eps;
}

}  // namespace gluebound
