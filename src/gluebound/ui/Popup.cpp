/*
 * Writes text and colour to a label and sends the object through one chain of tweens: wait, jump,
 * linger, destroy. Both classes share `Hop`, and their `Start` methods differ only in the target
 * and delay they pass to it. The timing fields are read when `Hop` runs, so changing them later
 * does not alter a hop under way. Nothing here reuses an object: each one ends with its own
 * destruction.
 */
#include "gluebound/ui/Popup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registeredPopup = gb::RegisterType<Popup>("Popup")
                                 .Field("ExtraY", &Popup::ExtraY, -1e4, 1e4)
                                 .Field("Duration", &Popup::Duration, 0.0, 3600.0)
                                 .Field("FloatDuration", &Popup::FloatDuration, 0.0, 3600.0)
                                 .Field("JumpPower", &Popup::JumpPower, -1e4, 1e4)
                                 .Field("TextMesh", &Popup::TextMesh);

const bool registeredDamage = gb::RegisterType<DamagePopup>("DamagePopup")
                                  .Base<Popup>()
                                  .Field("RegularColor", &DamagePopup::RegularColor)
                                  .Field("PositiveColor", &DamagePopup::PositiveColor)
                                  .Field("NegativeColor", &DamagePopup::NegativeColor)
                                  .Field("CriticalColor", &DamagePopup::CriticalColor)
                                  .Field("StunColor", &DamagePopup::StunColor)
                                  .Field("RandomPos", &DamagePopup::RandomPos, 0.0, 1e4)
                                  .Field("Delay", &DamagePopup::Delay, 0.0, 3600.0);
}  // namespace

void Popup::Awake() {
  // A label that is already wired is kept. Until one is wired or found here, `SetText` and
  // `SetColor` silently do nothing.
  if (!TextMesh) TextMesh = gameObject().GetComponentInChildren<gb::UiText>(true);
}

void Popup::SetText(const std::string& text) {
  if (gb::UiText* label = TextMesh.Get()) label->text = text;
}

void Popup::SetColor(const gb::Color& color) {
  if (gb::UiText* label = TextMesh.Get()) label->color = color;
}

void Popup::Start() { Hop({0, ExtraY, 0}, 0); }

void Popup::Hop(const glm::vec3& offset, float delay) {
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  const float linger = FloatDuration;
  // The callbacks hold a `Ref` and a copy of the linger time, not `this`, because the object may
  // be destroyed before they run. With the default fields and no delay it lives 0.5 + 2 = 2.5
  // seconds.
  gb::Ref<gb::GameObject> self = &gameObject();
  tweens.DOJump(transform(), transform().position() + offset, JumpPower, 1, Duration)
      .SetDelay(delay)
      .OnComplete([&tweens, self, linger] {
        if (gb::GameObject* object = self.Get())
          tweens.DelayedCall(*object, linger, [self] {
            if (gb::GameObject* o = self.Get()) o->engine().Destroy(o);
          }, /*ignoreTimeScale=*/false);
      });
}

void DamagePopup::Start() {
  gb::Random& random = engine().platform().random();
  // With `ExtraY` 2 and `RandomPos` 0.3, x and z fall within -0.3 to 0.3 and y within 1.7 to 2.3.
  const glm::vec3 scatter(random.Range(-RandomPos, RandomPos), ExtraY + random.Range(-RandomPos, RandomPos),
                          random.Range(-RandomPos, RandomPos));
  Hop(scatter, Delay);
}

void DamagePopup::Show(const std::string& message) {
  SetColor(RegularColor);
  SetText(message);
}

void DamagePopup::Show(float damage, bool, bool) {
  // Converting NaN, an infinity or a float beyond 32 bits to an int is undefined: those show
  // "0" and the nearest 32-bit number.
  if (!std::isfinite(damage)) damage = 0;
  // The clamp works in double because a float cannot hold 2147483647: it would round to
  // 2147483648, which no longer fits the cast below.
  const double clamped = std::clamp(std::trunc(static_cast<double>(damage)),
                                    static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                    static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  const std::int32_t whole = static_cast<std::int32_t>(clamped);
  // The sign comes from the value before truncation, so 0.4 shows "+0" in the positive colour and
  // -0.4 shows "0" in the negative one.
  if (damage > 0) {
    SetColor(PositiveColor);
    SetText("+" + std::to_string(whole));
  } else if (damage < 0) {
    SetColor(NegativeColor);
    SetText(std::to_string(whole));
  } else {
    SetColor(RegularColor);
    SetText("0");
  }
}

}  // namespace gluebound
