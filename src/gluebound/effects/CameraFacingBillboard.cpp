/*
 * `Start` finds the main camera and `LateUpdate` turns the object by it, looking again while the
 * reference is empty; with no camera the object keeps its rotation.
 */
#include "gluebound/effects/CameraFacingBillboard.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace gluebound {

// The component's friend, so that the private `_cam` can be registered.
struct CameraFacingBillboardFields {
  static bool Register() {
    return gb::RegisterType<CameraFacingBillboard>("CameraFacingBillboard")
        .Field("LockY", &CameraFacingBillboard::LockY)
        .Field("_cam", &CameraFacingBillboard::_cam, gb::kNotInScene);
  }
};

namespace {
const bool registered = CameraFacingBillboardFields::Register();
}  // namespace

void CameraFacingBillboard::Start() { _cam = gb::Camera::main(engine()); }

void CameraFacingBillboard::LateUpdate() {
  // A camera replaced mid-level (a cut to the spare camera) is picked up again.
  if (!_cam) _cam = gb::Camera::main(engine());
  gb::Camera* camera = _cam.Get();
  if (!camera) return;
  gb::Transform& own = transform();
  const gb::Transform& view = camera->transform();
  const glm::vec3 position = own.position();
  glm::vec3 point = position + view.forward();
  // Levelling the point to the object's own height drops the pitch: a view forward of (0, -0.6,
  // 0.8) leaves (0, 0, 0.8) to look along.
  if (LockY) point.y = position.y;
  own.LookAt(point, view.up());
}

}  // namespace gluebound
