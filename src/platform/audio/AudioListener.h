#pragma once

#include "platform/core/Component.h"

namespace gb {

/// The ears of the scene, usually on the main camera: the listener pose follows this object's
/// transform once a frame, after everything has moved (`AudioListenerSync`, in the render
/// phase), and at once when it is enabled. With several listeners the one enabled last wins;
/// with none the main camera listens. The master volume is `Audio::SetMasterVolume` of the
/// platform, not a field of a listener.
class AudioListener : public Component {
public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gb
