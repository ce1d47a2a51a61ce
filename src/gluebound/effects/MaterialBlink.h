#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace gb {
class Material;
}

namespace gluebound {

/// Blinks the own material of its skinned mesh renderer between two colours. Each switch sets
/// the colour `State` asks for and flips it; the colour then holds for the other colour's
/// duration (so the on colour shows for `OffDuration`, the off colour for `OnDuration`).
/// Registered as "MaterialBlink".
class MaterialBlink : public gb::Component {
public:
  bool State = false;        ///< true: the next switch sets `OnColor`
  float OnDuration = 0.5f;   ///< seconds
  float OffDuration = 0.5f;  ///< seconds
  std::string ColorProperty = "_Color";
  gb::Color OnColor{1, 1, 1, 1};
  gb::Color OffColor{1, 1, 1, 1};

  void Start() override;
  void Update() override;

  gb::Material* material() const { return mat.Get(); }

private:
  friend struct MaterialBlinkFields;
  gb::Ref<gb::Material> mat;
  float nextSwitch = 0;  ///< game time of the next switch
};

}  // namespace gluebound
