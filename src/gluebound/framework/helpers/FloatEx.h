#pragma once

namespace gluebound {

/// Remapping, rounding and comparing floats.
class FloatEx {
public:
  FloatEx() = delete;

  /// Maps `value` linearly from [from1, to1] onto [from2, to2]; with `clamp`, the result stays
  /// between from2 and to2 (in either order). A source range of zero width gives `from2`.
  static float Remap(float value, float from1, float to1, float from2, float to2, bool clamp = false);
  /// Where `value` lies between from1 (0) and to1 (1), clamped to [0, 1]; 0 when from1 == to1.
  static float Remap01(float value, float from1, float to1);
  /// The multiple of `step` nearest to `value`; halves go to the even multiple (0.25 by 0.1 gives
  /// 0.2, 0.35 gives 0.4). A step of 0 gives `value` unchanged.
  static float RoundTo(float value, float step);
  /// bottom <= value <= top.
  static bool InRange(float value, float bottom, float top);
  /// x == y, or the two differ by less than (|x| + |y| + 10) * eps, a tolerance that is absolute
  /// near zero and relative for large numbers.
  static bool Approx(float x, float y, float eps);
};

}  // namespace gluebound
