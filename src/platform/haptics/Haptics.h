#pragma once

#include <memory>

#include "platform/haptics/HapticType.h"
#include "platform/haptics/HapticsBackend.h"

namespace gb {

/// The haptics service of one platform: play a pulse of a given type. Main thread only.
///
/// Without a back end every pulse is a no-op: headless runs and tests that do not care. A window
/// run gives it the SDL rumble back end (`SdlHaptics`), tests a `RecordingHaptics`.
class Haptics {
public:
  void Play(HapticType type) {
    if (_backend) _backend->Play(type);
  }
  /// Replaces the back end; null makes every pulse a no-op.
  void SetBackend(std::unique_ptr<HapticsBackend> backend) { _backend = std::move(backend); }
  HapticsBackend* backend() const { return _backend.get(); }

private:
  std::unique_ptr<HapticsBackend> _backend;
};

}  // namespace gb
