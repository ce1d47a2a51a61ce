#include "platform/math/Random.h"

#include <algorithm>
#include <cmath>

namespace gb {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// PCG's stream selector; 54 is the one the generator's published sample output uses, which lets
// a test pin our numbers against it.
constexpr std::uint64_t kIncrement = (54ULL << 1u) | 1u;

// Samples a cube and keeps points inside the ball. Rejection rather than trigonometry: it needs
// only IEEE-exact operations, so the points do not depend on the maths library's sin and cos.
glm::vec3 PointInBall(Random& random, float minLengthSquared) {
  for (;;) {
    glm::vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
    if (lengthSquared <= 1.0f && lengthSquared >= minLengthSquared) return p;
  }
}

}  // namespace

Random::Random(std::uint32_t seed) {
  // PCG's own seeding sequence, so that a seed means the same here as in its reference code.
  Next();
  _state += seed;
  Next();
}

std::uint32_t Random::Next() {
  const std::uint64_t old = _state;
  _state = old * kMultiplier + kIncrement;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span of two ints can need all 32 bits, so compute it unsigned.
  const std::uint32_t span =
      static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(minInclusive);
  // Reject the lowest (2^32 mod span) outputs so that every remainder is equally likely.
  const std::uint32_t threshold = (0u - span) % span;
  std::uint32_t r = Next();
  while (r < threshold) r = Next();
  return static_cast<int>(static_cast<std::uint32_t>(minInclusive) + r % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = Value();
  const float value = minInclusive + (maxInclusive - minInclusive) * t;
  // Rounding of the product may step just past an end; the ends themselves must stay reachable.
  return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() {
  // 24 bits fit a float's mantissa exactly, and dividing by 2^24 - 1 (not multiplying by its
  // rounded reciprocal) makes 1 come out exactly.
  return static_cast<float>(Next() >> 8u) / 16777215.0f;
}

glm::vec3 Random::InsideUnitSphere() {
  return PointInBall(*this, 0.0f);
}

glm::vec3 Random::OnUnitSphere() {
  // Points near the centre would amplify rounding when scaled up to length 1.
  const glm::vec3 p = PointInBall(*this, 1e-4f);
  return p / std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
}

}  // namespace gb
