#pragma once

#include <memory>

#include "platform/haptics/HapticType.h"
#include "platform/haptics/HapticsBackend.h"

namespace gb {

/// The haptics service: play a pulse of a given type. Main thread only.
///
/// The back end is chosen on first use: the SDL rumble back end (`SdlHaptics`), which turns into a
/// logged no-op when the machine has no rumble device. Tests install a `RecordingHaptics`.
class Haptics {
public:
  Haptics() = delete;

  /// Opens the default back end now rather than at the first pulse, so that the first button
  /// press does not pay for device discovery. Does nothing when a back end is in place.
  static void Init();
  static void Play(HapticType type);

  /// Replaces the back end (null: back to the default on next use); returns the previous one.
  static std::shared_ptr<HapticsBackend> Install(std::shared_ptr<HapticsBackend> backend);
  /// Closes the back end; the app calls it before shutting SDL down.
  static void Shutdown();
};

}  // namespace gb
