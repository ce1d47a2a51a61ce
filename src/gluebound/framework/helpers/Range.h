#pragma once

namespace gb {
class Random;
}

namespace gluebound {

/// A span of floats, such as a delay "1 to 2 s". The ends may come in either order.
struct Range {
  float min = 0;
  float max = 0;

  /// True when `value` lies between the ends, both included.
  bool IsInRange(float value) const;
  /// Uniform float between the ends, both included, from the global random source.
  float Random() const;
  /// The same from `source`.
  float Random(gb::Random& source) const;
  /// `value` moved to the nearest end when outside.
  float ClampValue(float value) const;
  /// Clamps `*value` in place.
  void ClampValue(float* value) const;
};

}  // namespace gluebound
