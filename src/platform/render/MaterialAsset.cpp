/*
 * Registers the data fields of a material asset and builds one Material from them on demand, which
 * later calls hand out again.
 */
#include "platform/render/MaterialAsset.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

const bool registered = RegisterType<MaterialAsset>("Material")
                            .Field("shader", &MaterialAsset::shader)
                            .Field("color", &MaterialAsset::color)
                            .Field("mainTexture", &MaterialAsset::mainTexture)
                            .Field("textureScale", &MaterialAsset::textureScale)
                            .Field("renderQueue", &MaterialAsset::renderQueue, 0.0, 5000.0)
                            .Field("fog", &MaterialAsset::fog);

}  // namespace

const std::shared_ptr<Material>& MaterialAsset::material() {
  // Once the material exists the fields are no longer read, so they must be filled in before the
  // first call.
  if (_material) return _material;
  _material = std::make_shared<Material>(shader);
  _material->name = name();
  _material->SetColor(color);
  // With no path the property stays absent, and `HasProperty("_MainTex")` answers false.
  if (!mainTexture.empty()) _material->SetTexture("_MainTex", mainTexture);
  _material->mainTextureScale = textureScale;
  _material->renderQueue = renderQueue;
  if (fog) _material->EnableKeyword("FOG_ENABLED");
  return _material;
}

}  // namespace gb
