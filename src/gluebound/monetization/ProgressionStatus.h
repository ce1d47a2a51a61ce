#pragma once

#include <cstdint>

namespace gluebound {

/// Stage of a progression event; the numbers are part of the analytics interface.
enum class ProgressionStatus : std::int32_t { Start = 0, Complete = 1, Fail = 2 };

/// "Start", "Complete" or "Fail".
const char* ToString(ProgressionStatus status);

}  // namespace gluebound
