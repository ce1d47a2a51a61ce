#pragma once

namespace gb {

/// The kinds of haptic pulse the game asks for. The numbers are stored in data assets: keep them.
enum class HapticType {
  Selection = 0,     ///< a tick: a button, a toggle
  Success = 1,       ///< something worked out: a goal reached, a hit landed
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
};

/// "Selection", "Success", ...; "Unknown" for a value outside the list.
const char* HapticTypeName(HapticType type);

}  // namespace gb
