#include "gluebound/framework/helpers/IntEx.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "gluebound/framework/helpers/FloatEx.h"

namespace gluebound {

namespace {

int Saturate(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int IntEx::SaturatingAdd(int a, int b) {
  return Saturate(std::int64_t{a} + b);
}

int IntEx::SaturatingMultiply(int a, int b) {
  return Saturate(std::int64_t{a} * b);
}

namespace {

// Groups of three digits joined by ",", the way an English locale writes them; spelled out so
// the text does not depend on the machine's locale.
std::string WithSeparators(std::int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(digits.begin() + i, ',');
  return n < 0 ? "-" + digits : digits;
}

}  // namespace

// The "0.#" format of the two middle bands allows one decimal, but it is applied to the result
// of an integer division, which has none to show: 15,500 gives "15K", not "15.5K". The counter
// display relies on that truncation.
std::string IntEx::KiloFormat(int n) {
  if (n >= 100'000'000) return WithSeparators(n / 1'000'000) + "M";
  if (n >= 10'000'000) return std::to_string(n / 1'000'000) + "M";
  if (n >= 100'000) return WithSeparators(n / 1'000) + "K";
  if (n >= 10'000) return std::to_string(n / 1'000) + "K";
  return WithSeparators(n);
}

std::string IntEx::ToOrdinal(int n) {
  std::string text = std::to_string(n);
  if (n <= 0) return text;
  if (const int lastTwo = n % 100; lastTwo >= 11 && lastTwo <= 13) return text + "th";
  switch (n % 10) {
    case 1:
      return text + "st";
    case 2:
      return text + "nd";
    case 3:
      return text + "rd";
    default:
      return text + "th";
  }
}

float IntEx::Remap(int value, float from1, float to1, float from2, float to2, bool clamp) {
  return FloatEx::Remap(static_cast<float>(value), from1, to1, from2, to2, clamp);
}

float IntEx::Remap01(int value, float from1, float to1) {
  return FloatEx::Remap01(static_cast<float>(value), from1, to1);
}

}  // namespace gluebound
