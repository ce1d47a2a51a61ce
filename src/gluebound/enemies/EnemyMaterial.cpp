/*
 * Builds a separate material on every call from the template's shader and two colours, so a caller
 * can animate its own without changing another's. The effect properties are written out too, so
 * each material starts from the same state.
 */
#include "gluebound/enemies/EnemyMaterial.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Material.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<EnemyMaterial>("EnemyMaterial")
                            .Field("shader", &EnemyMaterial::shader)
                            .Field("color", &EnemyMaterial::color)
                            .Field("blendColor", &EnemyMaterial::blendColor);
}  // namespace

std::shared_ptr<gb::Material> EnemyMaterial::Make() const {
  auto material = std::make_shared<gb::Material>(shader);
  material->SetColor(color);
  material->SetColor("_BlendColor", blendColor);
  material->SetFloat("_GrayScale", 0);
  material->SetFloat("_Blend", 0);
  material->SetColor("_Color2", gb::Color{0, 0, 0, 0});
  return material;
}

}  // namespace gluebound
