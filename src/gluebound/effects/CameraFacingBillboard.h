#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Camera;
}

namespace gluebound {

/// Turns its object, after every update of the frame, to face the way the main camera looks
/// (not towards the camera's position, so flat sprites stay parallel to the screen); with `LockY`
/// it only turns about the vertical. Registered as "CameraFacingBillboard".
class CameraFacingBillboard : public gb::Component {
public:
  bool LockY = false;

  void Start() override;
  void LateUpdate() override;

private:
  friend struct CameraFacingBillboardFields;
  gb::Ref<gb::Camera> _cam;
};

}  // namespace gluebound
