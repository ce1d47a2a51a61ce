#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Log.h"

namespace gluebound {

/// Quick logging of values while developing; every line goes to the engine log as information.
/// Values are written with their operator<<.
class DebugEx {
public:
  DebugEx() = delete;

  /// Logs "message: value", or just the value when `message` is empty.
  template <typename T>
  static void Print(const T& value, std::string_view message = {}) {
    std::string line(message);
    if (!line.empty()) line += ": ";
    gb::Log::Info(line + ToText(value));
  }

  /// Logs each argument on a line of its own, in order.
  template <typename... Args>
  static void Trace(const Args&... args) {
    (gb::Log::Info(ToText(args)), ...);
  }

private:
  template <typename T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else {
      std::ostringstream text;
      text << std::boolalpha << value;
      return text.str();
    }
  }
};

}  // namespace gluebound
