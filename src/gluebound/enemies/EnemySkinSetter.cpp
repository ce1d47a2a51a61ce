/*
 * Puts one of two looks on the enemy when it wakes: Awake chooses by the break-free setting of the
 * Enemy on the same object, and Apply switches the accessories and the body material. The choice
 * is made once, so a later change of the setting does not alter the look.
 */
#include "gluebound/enemies/EnemySkinSetter.h"

#include "gluebound/enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace gluebound {

namespace {
const bool skinRegistered = gb::RegisterType<EnemySkinSetter::Skin>("EnemySkin")
                                .Field("SkinMat", &EnemySkinSetter::Skin::SkinMat)
                                .Field("props", &EnemySkinSetter::Skin::props);
const bool registered = gb::RegisterType<EnemySkinSetter>("EnemySkinSetter")
                            .Field("renderer", &EnemySkinSetter::renderer)
                            .Field("allProps", &EnemySkinSetter::allProps)
                            .Field("skinNormal", &EnemySkinSetter::skinNormal)
                            .Field("skinBreakFree", &EnemySkinSetter::skinBreakFree);
}  // namespace

void EnemySkinSetter::Awake() {
  // Without an Enemy on the object the normal look is used.
  const Enemy* enemy = gameObject().GetComponent<Enemy>();
  Apply(enemy && enemy->ConfigBreakFree.Enabled ? skinBreakFree : skinNormal);
}

void EnemySkinSetter::Apply(const Skin& skin) {
  // Hiding comes first, because the chosen props are normally listed in allProps too and would
  // otherwise end up hidden.
  for (const gb::Ref<gb::GameObject>& prop : allProps)
    if (prop) prop->SetActive(false);
  for (const gb::Ref<gb::GameObject>& prop : skin.props)
    if (prop) prop->SetActive(true);
  // Enemies share the look's material until one greys, flashes or angers: that one takes its own
  // copy (`SkinnedMeshRenderer::material`).
  if (renderer && skin.SkinMat) renderer->SetMaterialAsset(skin.SkinMat);
}

}  // namespace gluebound
