#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace gb {
class UiText;
}

namespace gluebound {

/// A text that hops up in the world and goes: when first enabled it jumps `ExtraY` up (height
/// `JumpPower`, over `Duration`) and is destroyed `FloatDuration` after landing. Its text sits on a
/// world-space canvas on or below it. Registered as "Popup".
class Popup : public gb::Component {
public:
  float ExtraY = 2;
  float Duration = 0.5f;
  float FloatDuration = 2;
  float JumpPower = 3;
  gb::Ref<gb::UiText> TextMesh;

  void SetText(const std::string& text);
  void SetColor(const gb::Color& color);

  void Awake() override;
  void Start() override;

protected:
  /// The hop to `offset` above the start, after `delay`; destroys the object once it landed.
  void Hop(const glm::vec3& offset, float delay);
};

/// The pop-up of kill captions and numbers: a `Popup` that hops to a point scattered by up to
/// `RandomPos` on each axis, after `Delay`. Registered as "DamagePopup".
class DamagePopup : public Popup {
public:
  gb::Color RegularColor{1, 1, 1, 1};
  gb::Color PositiveColor{0.3f, 1, 0.3f, 1};
  gb::Color NegativeColor{1, 0.3f, 0.3f, 1};
  gb::Color CriticalColor{1, 0.8f, 0.2f, 1};
  gb::Color StunColor{0.5f, 0.7f, 1, 1};
  float RandomPos = 0.3f;
  float Delay = 0;

  /// A caption in the regular colour.
  void Show(const std::string& message);
  /// A number: "+2" in the positive colour for 2.9, "-3" in the negative one for -3.7, "0" in the
  /// regular one for 0 and for NaN or an infinity; beyond 32 bits the nearest 32-bit number. The
  /// flags change nothing.
  void Show(float damage, bool isCritical, bool isStun);

  void Start() override;
};

}  // namespace gluebound
