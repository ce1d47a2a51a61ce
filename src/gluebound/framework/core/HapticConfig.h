#pragma once

#include "platform/core/Asset.h"
#include "platform/haptics/HapticType.h"

namespace gluebound {

/// Which haptic pulse each feedback event plays, and when a growing tape pulses. A data asset
/// (registered as "HapticConfig"); the defaults are the game's tuning.
class HapticConfig : public gb::Asset {
public:
  gb::HapticType Click = gb::HapticType::Selection;           ///< interface button
  gb::HapticType TapeShort = gb::HapticType::LightImpact;     ///< a short tape grows
  gb::HapticType TapeLong = gb::HapticType::MediumImpact;     ///< a long tape grows
  gb::HapticType TapeCreated = gb::HapticType::LightImpact;   ///< a new tape appears in the gun
  gb::HapticType TapeComplete = gb::HapticType::Success;      ///< the tape reached full size
  gb::HapticType TapeThrow = gb::HapticType::HeavyImpact;     ///< the tape is thrown
  gb::HapticType TapeHit = gb::HapticType::Success;           ///< a thrown tape's first hit
  float TapeLongLength = 0.8f;  ///< size fraction (0..1) from which a tape counts as long
  float TapePeriod = 0.1f;      ///< size fraction between two growth pulses
};

}  // namespace gluebound
