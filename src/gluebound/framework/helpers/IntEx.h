#pragma once

#include <cstdint>
#include <string>

namespace gluebound {

/// Formatting and remapping of integers.
class IntEx {
public:
  IntEx() = delete;

  /// Short money text with English "," thousands separators, truncating (never rounding up):
  /// below 10,000 the number itself ("9,999"); then whole thousands with "K" ("10K", "15K" for
  /// 15,500, "9,999K"); from 10,000,000 whole millions with "M" ("12M", "2,147M").
  /// Negative numbers are written in full ("-12,345").
  static std::string KiloFormat(int n);
  /// "1st", "2nd", "3rd", "4th", "11th", "21st", "112th"; zero and negative numbers as they are.
  static std::string ToOrdinal(int n);
  /// As FloatEx::Remap, for an integer value.
  static float Remap(int value, float from1, float to1, float from2, float to2, bool clamp = false);
  /// As FloatEx::Remap01, for an integer value.
  static float Remap01(int value, float from1, float to1);

  /// a + b, pinned to the int range instead of wrapping: counters that sum amounts of any size
  /// (multiplied rewards, debug grants) never turn a large balance negative.
  static int SaturatingAdd(int a, int b);
  /// a x b, pinned to the int range the same way.
  static int SaturatingMultiply(int a, int b);
};

}  // namespace gluebound
