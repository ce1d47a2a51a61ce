/*
 * Describes a material's data fields to the type registry and builds the runtime material from
 * them. Loading fills the plain fields; the first call to `material()` copies them into a
 * `Material`, and later calls return that same object. Fields changed after that no longer reach
 * it.
 */
#include "platform/render/MaterialAsset.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb {

FieldReference kTextureReference{"texture", true, nullptr};

namespace {

const bool registered = RegisterType<MaterialAsset>("Material")
                            .Property<std::string>(
                                "shader", [](const MaterialAsset& m) { return m.shader; },
                                [](MaterialAsset& m, std::string name) {
                                  // The name is checked before it is assigned, so a refused one
                                  // leaves the earlier shader in place.
                                  if (!Material::IsShader(name))
                                    throw FieldError("\"" + name + "\" is no shader (Lit, Unlit or Sky)");
                                  m.shader = std::move(name);
                                })
                            .Field("color", &MaterialAsset::color)
                            .Field("mainTexture", &MaterialAsset::mainTexture)
                            .References(kTextureReference)
                            .Field("textureScale", &MaterialAsset::textureScale)
                            .Field("renderQueue", &MaterialAsset::renderQueue, 0.0, 5000.0)
                            .Field("fog", &MaterialAsset::fog)
                            .Field("twoSided", &MaterialAsset::twoSided)
                            .Field("keywords", &MaterialAsset::keywords)
                            .Field("blend", &MaterialAsset::blend, 0.0, 1.0)
                            .Field("blendColor", &MaterialAsset::blendColor)
                            .Field("grayScale", &MaterialAsset::grayScale, 0.0, 1.0)
                            .Field("reflectivity", &MaterialAsset::reflectivity, 0.0, 1.0);

}  // namespace

// Returns a reference to the asset's own pointer; a caller that may outlive the asset should copy
// it to keep the material alive.
const std::shared_ptr<Material>& MaterialAsset::material() {
  if (_material) return _material;
  _material = std::make_shared<Material>(shader);
  _material->name = name();
  _material->SetColor(color);
  // With no path the property stays unset, so `HasProperty("_MainTex")` is false.
  if (!mainTexture.empty()) _material->SetTexture("_MainTex", mainTexture);
  _material->mainTextureScale = textureScale;
  _material->renderQueue = renderQueue;
  _material->twoSided = twoSided;
  if (fog) _material->EnableKeyword("FOG_ENABLED");
  // Keywords form a set, so repeats do no harm, and listing "FOG_ENABLED" here turns fog on even
  // when `fog` is false.
  for (const std::string& keyword : keywords) _material->EnableKeyword(keyword);
  _material->SetFloat("_Blend", blend);
  _material->SetColor("_BlendColor", blendColor);
  _material->SetFloat("_GrayScale", grayScale);
  _material->SetFloat("_Reflectivity", reflectivity);
  return _material;
}

}  // namespace gb
