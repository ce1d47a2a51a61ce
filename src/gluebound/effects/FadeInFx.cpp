/*
 * Walks the subtree on enable and starts one fade for each image and text, all with the same
 * length and delay.
 */
#include "gluebound/effects/FadeInFx.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<FadeInFx>("FadeInFx")
                            .Field("Duration", &FadeInFx::Duration, 0, 3600)
                            .Field("Delay", &FadeInFx::Delay, 0, 3600);

// Images and texts both carry a `color`; each fades on its own tween, which dies with it.
template <typename Element>
void FadeIn(gb::TweenManager& tweens, Element& element, float duration, float delay) {
  // Enabled again in mid-fade, the element would otherwise have two tweens writing its alpha.
  tweens.Kill(element);
  // Cleared here so that the element is already hidden while the delay runs.
  element.color.a = 0;
  // The goal is 1 whatever alpha the element had before.
  tweens.To(element, 0.0f, 1.0f, duration, [&element](float alpha) { element.color.a = alpha; }).SetDelay(delay);
}
}  // namespace

void FadeInFx::OnEnable() {
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  const gb::GameObject& root = gameObject();
  for (gb::UiImage* image : root.GetComponentsInChildren<gb::UiImage>()) FadeIn(tweens, *image, Duration, Delay);
  for (gb::UiText* text : root.GetComponentsInChildren<gb::UiText>()) FadeIn(tweens, *text, Duration, Delay);
}

}  // namespace gluebound
