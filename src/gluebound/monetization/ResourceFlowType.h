#pragma once

#include <cstdint>

namespace gluebound {

/// Direction of a resource event: currency gained (`Source`) or spent (`Sink`).
enum class ResourceFlowType : std::int32_t { Source = 0, Sink = 1 };

/// "Source" or "Sink".
const char* ToString(ResourceFlowType flow);

}  // namespace gluebound
