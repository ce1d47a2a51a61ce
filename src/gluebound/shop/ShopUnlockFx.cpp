/*
 * Plays a one-shot grow-and-fade on the object's own rect and image. Awake takes the starting size
 * and alpha once, before Apply overwrites both, so a replay scales from the same values. OnEnable
 * rewinds the clock, and Update drives Apply until t reaches 1.
 */
#include "gluebound/shop/ShopUnlockFx.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace gluebound {

namespace {
const bool registered =
    gb::RegisterType<ShopUnlockFx>("ShopUnlockFx").Field("Duration", &ShopUnlockFx::Duration, 0.01, 10.0);
}  // namespace

void ShopUnlockFx::Awake() {
  if (const gb::UiRect* rect = gameObject().GetComponent<gb::UiRect>()) _size = rect->sizeDelta;
  if (const gb::UiImage* image = gameObject().GetComponent<gb::UiImage>()) _alpha = image->color.a;
}

void ShopUnlockFx::OnEnable() {
  _elapsed = 0.0f;
  Apply(0.0f);
}

void ShopUnlockFx::Update() {
  _elapsed += engine().time().unscaledDeltaTime;
  const float t = std::min(1.0f, _elapsed / Duration);
  Apply(t);
  if (t >= 1.0f) gameObject().SetActive(false);
}

// Halfway, t = 0.5 gives eased 0.75, so the size is 0.9825 of the original while the alpha is
// halved.
void ShopUnlockFx::Apply(float t) {
  // Out-quad growth from a third to 1.2 of the size; the fade follows the time.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  if (gb::UiRect* rect = gameObject().GetComponent<gb::UiRect>()) rect->sizeDelta = _size * (0.33f + 0.87f * eased);
  if (gb::UiImage* image = gameObject().GetComponent<gb::UiImage>()) image->color.a = _alpha * (1.0f - t);
}

}  // namespace gluebound
