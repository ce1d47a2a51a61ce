#include "gluebound/effects/FadeInFx.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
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
// Whether `element` shows once `root` is active. While `root`'s own enable runs its children are
// not yet marked active, so their own switches are what counts.
bool ShowsWith(const gb::Component& element, const gb::GameObject& root) {
  for (const gb::Transform* t = &element.transform(); t && &t->gameObject() != &root; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

template <typename Element>
void FadeIn(gb::TweenManager& tweens, Element& element, float duration, float delay) {
  tweens.Kill(element);
  element.color.a = 0;
  tweens.To(element, 0.0f, 1.0f, duration, [&element](float alpha) { element.color.a = alpha; }).SetDelay(delay);
}
}  // namespace

void FadeInFx::OnEnable() {
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  const gb::GameObject& root = gameObject();
  for (gb::UiImage* image : root.GetComponentsInChildren<gb::UiImage>(/*includeInactive=*/true))
    if (ShowsWith(*image, root)) FadeIn(tweens, *image, Duration, Delay);
  for (gb::UiText* text : root.GetComponentsInChildren<gb::UiText>(/*includeInactive=*/true))
    if (ShowsWith(*text, root)) FadeIn(tweens, *text, Duration, Delay);
}

}  // namespace gluebound
