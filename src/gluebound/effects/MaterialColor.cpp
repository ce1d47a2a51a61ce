/*
 * Colours the object's mesh renderer once in `Start`; a later change to `Color` is not picked up,
 * and without a renderer nothing happens.
 */
#include "gluebound/effects/MaterialColor.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<MaterialColor>("MaterialColor").Field("Color", &MaterialColor::Color);
}  // namespace

void MaterialColor::Start() {
  if (auto* renderer = gameObject().GetComponent<gb::MeshRenderer>()) renderer->material()->SetColor("_Color", Color);
}

}  // namespace gluebound
