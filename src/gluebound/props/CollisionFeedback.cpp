#include "gluebound/props/CollisionFeedback.h"

#include "gluebound/props/PropActions.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<CollisionFeedback>("CollisionFeedback")
                            .Field("effects", &CollisionFeedback::effects)
                            .Field("Mask", &CollisionFeedback::Mask)
                            .Field("Delay", &CollisionFeedback::Delay)
                            .Field("ShakePower", &CollisionFeedback::ShakePower)
                            .Field("ShakeDuration", &CollisionFeedback::ShakeDuration, 0.0, 60.0)
                            .Field("Scale", &CollisionFeedback::Scale)
                            .Field("Limit", &CollisionFeedback::Limit);
}  // namespace

// The engine's clock, not the time since the level became active: a prop starts in the frame its
// scene loads, before that scene is made active and the level clock restarts, so a reading of the
// level clock then is the time the level before lasted, and would hold the feedback back as long.
void CollisionFeedback::Start() {
  _startScale = transform().localScale();
  _nextIn = engine().time().time;
}

void CollisionFeedback::OnCollisionEnter(const gb::Collision& collision) { Feedback(collision.gameObject, true); }

void CollisionFeedback::OnTapeConnected(gb::Rigidbody* other, Tape*) {
  Feedback(other ? &other->gameObject() : nullptr, false);
}

void CollisionFeedback::Feedback(gb::GameObject* other, bool layerTest) {
  const double now = engine().time().time;
  if (now <= _nextIn) return;
  if (Limit >= 0 && _limitCount >= Limit - 1) return;
  if (!other || (layerTest && (Mask & (1u << other->layer())) == 0)) return;
  const auto* collider = other->GetComponent<gb::Collider>();
  if (!collider) return;
  if (!effects.empty()) {
    const glm::vec3 point = collider->ClosestPoint(transform().position());
    const auto pick = static_cast<std::size_t>(engine().platform().random().Range(0, static_cast<int>(effects.size())));
    if (gb::GameObject* effect = gb::Instantiate(effects[pick], point, glm::quat(1, 0, 0, 0), &transform()))
      effect->transform().SetLocalScale(effect->transform().localScale() * Scale);
  }
  transform().SetLocalScale(_startScale);
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  tweens.Kill(gameObject());
  tweens.DOShakeScale(transform(), ShakeDuration, glm::vec3(ShakePower), 1);
  ++_limitCount;
  PropActions::Note(engine(), "CollisionFeedback");
  _nextIn = now + Delay;
}

}  // namespace gluebound
