/*
 * Makes a bush react to being touched. Collisions and triggers both work out a contact point and
 * meet in `Bump`, which places a copy of `Prefab` there and shakes the scale. Each shake uses up
 * some of `shakeTimeLeft`, and once that is gone the bush stops reacting.
 */
#include "gluebound/effects/Fooliage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<Fooliage>("Fooliage")
                            .Field("Prefab", &Fooliage::Prefab)
                            .References(gb::kTemplateReference)
                            .Field("Offset", &Fooliage::Offset)
                            .Field("startScale", &Fooliage::startScale)
                            .Field("shakeStrength", &Fooliage::shakeStrength)
                            .Field("Mask", &Fooliage::Mask)
                            .Field("shakeDuration", &Fooliage::shakeDuration)
                            .Field("shakeTimeLeft", &Fooliage::shakeTimeLeft);

}  // namespace

void Fooliage::OnEnable() {
  // The resting scale is measured once; a later enable could catch it in the middle of a shake.
  if (_started) return;
  _started = true;
  startScale = transform().localScale();
  shakeTimeLeft = shakeDuration;
}

void Fooliage::OnCollisionEnter(const gb::Collision& collision) {
  if (!collision.gameObject) return;
  glm::vec3 point = collision.point;
  if (collision.collider) {
    // The point of the other's box nearest the bush.
    const gb::Bounds box = collision.collider->bounds();
    // Clamps each axis by itself: a bush at x = 5 beside a box from 0 to 3 gives x = 3.
    point = glm::clamp(transform().position(), box.min, box.max);
  }
  Bump(*collision.gameObject, point);
}

void Fooliage::OnTriggerEnter(gb::Collider& other) {
  const gb::Bounds box = other.bounds();
  Bump(other.gameObject(), glm::clamp(transform().position(), box.min, box.max));
}

void Fooliage::Bump(gb::GameObject& other, const glm::vec3& point) {
  if (shakeTimeLeft <= 0) return;
  // A layer's number is its bit in the mask, so layer 3 is tested against 8.
  if ((Mask & (gb::LayerMask{1} << other.layer())) == 0) return;
  if (!Prefab.empty()) gb::Instantiate(Prefab, point + Offset, glm::quat(1, 0, 0, 0));
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  // Back to rest before the new shake, so that repeated touches do not build up a drifting scale.
  transform().SetLocalScale(startScale);
  tweens.Kill(gameObject());
  // With a strength of 0 no time is spent, so `Prefab` keeps appearing at every touch.
  if (shakeStrength > 0) {
    tweens.DOShakeScale(transform(), kShakeSeconds, glm::vec3(kShakeStrength), 1, &_shakes);
    shakeTimeLeft -= kShakeSeconds;
  }
}

}  // namespace gluebound
