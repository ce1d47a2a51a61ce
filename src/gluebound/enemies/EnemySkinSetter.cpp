/*
 * Picks one of two looks when the enemy wakes, judged by whether its break-free setting is
 * enabled, and applies the accessories and the body material together.
 */
#include "gluebound/enemies/EnemySkinSetter.h"

#include "gluebound/enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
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
  const Enemy* enemy = gameObject().GetComponent<Enemy>();
  // Without an Enemy on the same object the normal skin is used.
  Apply(enemy && enemy->ConfigBreakFree.Enabled ? skinBreakFree : skinNormal);
}

// Hiding everything before showing the skin's props lets a prop stand in both lists and end up
// visible. A prop missing from allProps is never hidden here.
void EnemySkinSetter::Apply(const Skin& skin) {
  for (const gb::Ref<gb::GameObject>& prop : allProps)
    if (prop) prop->SetActive(false);
  for (const gb::Ref<gb::GameObject>& prop : skin.props)
    if (prop) prop->SetActive(true);
  // Each enemy greys, flashes and angers on its own, so each wears a material of its own.
  if (renderer) renderer->sharedMaterial = skin.SkinMat.Make();
}

}  // namespace gluebound
