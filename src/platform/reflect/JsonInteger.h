#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace gb {

/// The value of `v` as a T when it is a JSON number with a whole value that T can hold. 20 and
/// 20.0 count alike: JSON does not tell them apart, and tools that write files may add the
/// fraction. Fractions, values out of T's range, strings, booleans and null give none.
/// Scene and save fields, remote configuration and the remote level remap read integers with it,
/// so one rule decides what an integer is wherever outside data gives one.
template <std::integral T>
std::optional<T> IntegerFromJson(const nlohmann::json& v) {
  if constexpr (std::same_as<T, bool>) {
    return std::nullopt;
  } else {
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
      return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
      const auto i = v.get<std::int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return std::nullopt;
      } else {
        if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max()) return std::nullopt;
      }
      return static_cast<T>(i);
    }
    if (v.is_number_float()) {
      const double d = v.get<double>();
      // max + 1 is a power of two, so the bound is exact even where max itself is not a double.
      if (std::trunc(d) != d || d < static_cast<double>(std::numeric_limits<T>::min()) ||
          d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
        return std::nullopt;
      return static_cast<T>(d);
    }
    return std::nullopt;
  }
}

inline std::optional<std::int32_t> Int32FromJson(const nlohmann::json& v) {
  return IntegerFromJson<std::int32_t>(v);
}

}  // namespace gb
