#include "gluebound/effects/MaterialBlink.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace gluebound {

struct MaterialBlinkFields {
  static bool Register() {
    return gb::RegisterType<MaterialBlink>("MaterialBlink")
        .Field("State", &MaterialBlink::State)
        .Field("OnDuration", &MaterialBlink::OnDuration, 0, 3600)
        .Field("OffDuration", &MaterialBlink::OffDuration, 0, 3600)
        .Field("ColorProperty", &MaterialBlink::ColorProperty)
        .Field("OnColor", &MaterialBlink::OnColor)
        .Field("OffColor", &MaterialBlink::OffColor)
        .Field("nextSwitch", &MaterialBlink::nextSwitch, gb::kNotInScene);
  }
};

namespace {
const bool registered = MaterialBlinkFields::Register();
}  // namespace

void MaterialBlink::Start() {
  if (auto* renderer = gameObject().GetComponent<gb::SkinnedMeshRenderer>()) mat = renderer->material();
  // The first switch is now: counted from the level's start instead, an object made late in a
  // level would switch every frame until its count caught up with the clock.
  nextSwitch = static_cast<float>(engine().time().time);
}

void MaterialBlink::Update() {
  gb::Material* material = mat.Get();
  if (!material || engine().time().time < nextSwitch) return;
  material->SetColor(ColorProperty, State ? OnColor : OffColor);
  nextSwitch += State ? OffDuration : OnDuration;
  State = !State;
}

}  // namespace gluebound
