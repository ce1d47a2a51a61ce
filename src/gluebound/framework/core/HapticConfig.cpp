/*
 * Registers `HapticConfig` with its scene-editable fields and their limits during static
 * initialisation, so the tuning can be loaded by field name.
 */
#include "gluebound/framework/core/HapticConfig.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {
namespace {

// Field limits are doubles, hence the casts. The pair spans the enum from Selection to
// HeavyImpact, so a pulse type added outside those two would fall outside the limits of the seven
// pulse fields.
constexpr double kFirstType = static_cast<double>(gb::HapticType::Selection);
constexpr double kLastType = static_cast<double>(gb::HapticType::HeavyImpact);

const bool registered = gb::RegisterType<HapticConfig>("HapticConfig")
                            .Field("Click", &HapticConfig::Click, kFirstType, kLastType)
                            .Field("TapeShort", &HapticConfig::TapeShort, kFirstType, kLastType)
                            .Field("TapeLong", &HapticConfig::TapeLong, kFirstType, kLastType)
                            .Field("TapeCreated", &HapticConfig::TapeCreated, kFirstType, kLastType)
                            .Field("TapeComplete", &HapticConfig::TapeComplete, kFirstType, kLastType)
                            .Field("TapeThrow", &HapticConfig::TapeThrow, kFirstType, kLastType)
                            .Field("TapeHit", &HapticConfig::TapeHit, kFirstType, kLastType)
                            .Field("TapeLongLength", &HapticConfig::TapeLongLength, 0.0, 1.0)
                            .Field("TapePeriod", &HapticConfig::TapePeriod, 0.0, 1.0);

}  // namespace
}  // namespace gluebound
