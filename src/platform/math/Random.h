#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace gb {

/// A seeded random source: PCG32 (XSH RR) with every mapping to ints, floats and vectors written
/// here, so one seed gives the same numbers with any compiler and standard library.
/// Copying a source copies its position in the sequence. Game-side draws come from the source of
/// the current engine's platform (`Platform::random`).
class Random {
public:
  /// The seed a source starts from when none is given (a platform's, unless `--seed N`).
  static constexpr std::uint32_t kDefaultSeed = 0;

  explicit Random(std::uint32_t seed = kDefaultSeed);

  /// The next raw 32-bit output.
  std::uint32_t Next();
  /// Uniform integer in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform float between the two ends, both included (they may come in either order).
  float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1], both ends included, in steps of 2^-24.
  float Value();
  /// Uniform point inside the ball of radius 1 (surface included).
  glm::vec3 InsideUnitSphere();
  /// Uniform direction: a point on the sphere of radius 1.
  glm::vec3 OnUnitSphere();

private:
  std::uint64_t _state = 0;
};

}  // namespace gb
