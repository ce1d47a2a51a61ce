/*
 * Makes the bubble trail its target and pop in and out by scale. OnEnable records the full scale
 * once and jumps to the target, and Update then eases after it through Follow. Show and Hide share
 * that recorded scale and the same tween target, so each kills the other's tween before it sets
 * the scale or starts its own.
 */
#include "gluebound/ui/SpeechBubble.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<SpeechBubble>("SpeechBubble")
                            .Field("TargetFollow", &SpeechBubble::TargetFollow)
                            .Field("FollowOffset", &SpeechBubble::FollowOffset)
                            .Field("FollowSpeed", &SpeechBubble::FollowSpeed, 0.0, 1e4)
                            .Field("View", &SpeechBubble::View)
                            .Field("TextField", &SpeechBubble::TextField);
}  // namespace

void SpeechBubble::Awake() {
  if (!TextField) TextField = gameObject().GetComponentInChildren<gb::UiText>(true);
}

void SpeechBubble::OnEnable() {
  // Later enables must not read the scale again: one that came in the middle of a pop would take a
  // shrunken scale as the full one.
  if (_enabledOnce) return;
  _enabledOnce = true;
  originScale = transform().localScale();
  Follow(1);
}

// At speed 10 a frame of 0.02 s gives k = 0.2, a fifth of the remaining way; from 0.1 s on k
// reaches 1 and the bubble lands on the target instead of overshooting.
void SpeechBubble::Update() { Follow(FollowSpeed * engine().time().deltaTime); }

void SpeechBubble::Follow(float k) {
  const gb::GameObject* followed = TargetFollow.Get();
  if (!followed) return;
  const gb::Transform* target = &followed->transform();
  const glm::vec3 from = transform().position();
  const glm::vec3 to = target->position() + FollowOffset;
  transform().SetPosition(from + (to - from) * std::clamp(k, 0.0f, 1.0f));
}

void SpeechBubble::Show(bool instantly) {
  if (gb::GameObject* view = View.Get()) view->SetActive(true);
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  tweens.Kill(gameObject());  // a hide still shrinking would switch the view off again
  if (instantly) {
    transform().SetLocalScale(originScale);
    return;
  }
  transform().SetLocalScale(originScale * 0.5f);
  tweens.DOScale(transform(), originScale, kPopSeconds).SetEase(gb::Ease::InSine);
}

void SpeechBubble::Hide(bool instantly) {
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  tweens.Kill(gameObject());
  if (instantly) {
    if (gb::GameObject* view = View.Get()) view->SetActive(false);
    return;
  }
  // The callback holds its own reference to the view rather than `this`, and asks it again when
  // the shrink ends, as the view may be gone by then.
  gb::Ref<gb::GameObject> view = View;
  tweens.DOScale(transform(), originScale * 0.5f, kPopSeconds).SetEase(gb::Ease::OutSine).OnComplete([view] {
    if (gb::GameObject* v = view.Get()) v->SetActive(false);
  });
}

void SpeechBubble::SetText(const std::string& text) {
  if (gb::UiText* label = TextField.Get()) label->text = text;
}

}  // namespace gluebound
