#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace gb {
class MeshRenderer;
}

namespace gluebound {

/// A police light: while on, the red and the blue lamp take turns every `frequency` seconds, the
/// unlit one at alpha `faded`; off, both are clear. Switched by wired scene events (`On`, `Off`).
/// Registered as "AlarmLight".
class AlarmLight : public gb::Component {
public:
  gb::Ref<gb::MeshRenderer> red, blue;
  float frequency = 0.3f;  ///< seconds per flash
  float faded = 0.3f;      ///< alpha of the unlit lamp
  gb::Color colorRed{1, 0.1f, 0.1f, 1};
  gb::Color colorBlue{0.1f, 0.3f, 1, 1};

  bool isOn() const { return _isOn; }
  bool isRed() const { return _isRed; }

  void On();
  void Off();

  void Start() override;
  void Update() override;

private:
  void Apply();

  gb::Color _colorRed, _colorBlue;
  bool _isRed = true;
  float _countdown = 0;
  bool _isOn = false;
};

}  // namespace gluebound
