#pragma once

#include "platform/core/Component.h"

namespace gb {

/// The ears of the scene, usually on the camera: each frame (LateUpdate) the listener pose
/// follows this object's transform. With several listeners the last one updated wins. The
/// master volume is `Audio::SetMasterVolume` of the platform, not a field of a listener.
class AudioListener : public Component {
public:
  void OnEnable() override;
  void LateUpdate() override;

private:
  void Follow();
};

}  // namespace gb
