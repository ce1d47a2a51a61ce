/*
 * Maps each haptic type to a fixed name in static storage, which callers must not free.
 */
#include "platform/haptics/HapticType.h"

namespace gb {

const char* HapticTypeName(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
  }
  // Reached when a number cast to the enum matches no case, such as 7.
  return "Unknown";
}

}  // namespace gb
