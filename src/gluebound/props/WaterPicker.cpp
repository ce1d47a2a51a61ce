/*
 * Swaps the material once, in Start. The platform test is a compile-time constant, so other builds
 * return whatever the fields say, and a missing `SimpleWater` or mesh renderer leaves the look as
 * it is.
 */
#include "gluebound/props/WaterPicker.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshRenderer.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<WaterPicker>("WaterPicker")
                            .Field("DisableOnAndroid", &WaterPicker::DisableOnAndroid)
                            .Field("SimpleWater", &WaterPicker::SimpleWater);
}  // namespace

void WaterPicker::Start() {
  if (!kOnAndroid || !DisableOnAndroid || !SimpleWater) return;
  if (auto* renderer = gameObject().GetComponent<gb::MeshRenderer>()) renderer->SetMaterialAsset(SimpleWater);
}

}  // namespace gluebound
