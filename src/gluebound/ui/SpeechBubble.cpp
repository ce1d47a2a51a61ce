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
                            .Field("FollowSpeed", &SpeechBubble::FollowSpeed, 0.0, 1000.0)
                            .Field("View", &SpeechBubble::View)
                            .Field("TextField", &SpeechBubble::TextField);
}  // namespace

void SpeechBubble::Start() {
  originScale = transform().localScale();
  Follow(1);
}

void SpeechBubble::Update() { Follow(FollowSpeed * engine().time().deltaTime); }

void SpeechBubble::Follow(float k) {
  const gb::GameObject* target = TargetFollow.Get();
  if (!target) return;
  const glm::vec3 at = transform().position();
  transform().SetPosition(at + (target->transform().position() + FollowOffset - at) * std::clamp(k, 0.0f, 1.0f));
}

bool SpeechBubble::Shown() const { return View && View->activeSelf(); }

void SpeechBubble::Show(bool instantly) {
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  tweens.Kill(gameObject());
  if (gb::GameObject* view = View.Get()) view->SetActive(true);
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
  gb::Ref<gb::GameObject> view = View;
  tweens.DOScale(transform(), originScale * 0.5f, kPopSeconds).SetEase(gb::Ease::OutSine).OnComplete([view] {
    if (view) view->SetActive(false);
  });
}

void SpeechBubble::SetText(const std::string& text) {
  if (gb::UiText* label = TextField.Get()) label->text = text;
}

}  // namespace gluebound
