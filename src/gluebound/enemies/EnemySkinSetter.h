#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
class MaterialAsset;
class SkinnedMeshRenderer;
}  // namespace gb

namespace gluebound {

/// Dresses the enemy at creation: the break-free look for an enemy that tears its tapes off, the
/// normal one otherwise. Sits beside `Enemy`. Registered as "EnemySkinSetter".
class EnemySkinSetter : public gb::Component {
public:
  /// One look: the body's material and the accessories it shows. Registered as "EnemySkin".
  struct Skin {
    gb::MaterialAsset* SkinMat = nullptr;  ///< the body's material; none keeps the renderer's
    std::vector<gb::Ref<gb::GameObject>> props;
  };

  gb::Ref<gb::SkinnedMeshRenderer> renderer;
  /// Every optional accessory; those of the chosen skin are shown, the others hidden.
  std::vector<gb::Ref<gb::GameObject>> allProps;
  Skin skinNormal;
  Skin skinBreakFree;

  void Awake() override;

private:
  void Apply(const Skin& skin);
};

}  // namespace gluebound
