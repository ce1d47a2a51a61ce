#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Camera;
}

namespace gluebound {

/// A fallback camera: its own camera is on exactly while the scene has no other main camera,
/// so a scene opened alone (or between level loads) still draws. Registered as "SpareCamera".
class SpareCamera : public gb::Component {
public:
  void Awake() override;
  void Update() override;

private:
  friend struct SpareCameraFields;
  gb::Ref<gb::Camera> cam;
};

}  // namespace gluebound
