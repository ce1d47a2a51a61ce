#include "gluebound/effects/SpareCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"

namespace gluebound {

struct SpareCameraFields {
  static bool Register() {
    return gb::RegisterType<SpareCamera>("SpareCamera").Field("cam", &SpareCamera::cam, gb::kNotInScene);
  }
};

namespace {
const bool registered = SpareCameraFields::Register();
}  // namespace

void SpareCamera::Awake() { cam = gameObject().GetComponent<gb::Camera>(); }

void SpareCamera::Update() {
  gb::Camera* own = cam.Get();
  if (!own) return;
  // Its own camera does not count: tagged as the main camera itself, it would otherwise turn
  // itself off whenever it is on, and back on the next frame. The render world's cameras are
  // walked rather than searched by type, which would build a list every frame.
  bool otherMain = false;
  for (gb::Camera* camera : gb::RenderWorld::Of(engine()).cameras())
    otherMain |= camera != own && camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera");
  own->SetEnabled(!otherMain);
}

}  // namespace gluebound
