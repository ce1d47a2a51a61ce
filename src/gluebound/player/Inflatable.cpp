/*
 * Prepares a balloon hidden and inert, then plays its growth and its launch with sounds and
 * tweens. Awake records the template's rotation and view scale before shrinking the view;
 * ThrowRoutine later tweens back to them. PlayInflate hands its tween to the caller, who waits for
 * it before calling Throw. Physics stays off until the launch, and collisions until the view has
 * its final size.
 */
#include "gluebound/player/Inflatable.h"

#include "gluebound/framework/helpers/ListEx.h"
#include "gluebound/player/Balloon.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Inflatable>("Inflatable")
                            .Field("MeshRenderer", &Inflatable::MeshRenderer)
                            .Field("possibleColors", &Inflatable::possibleColors)
                            .Field("View", &Inflatable::View)
                            .Field("InflateScale", &Inflatable::InflateScale, 0.0, 1000.0)
                            .Field("InflateDuration", &Inflatable::InflateDuration, 0.0, 3600.0)
                            .Field("InflateSound", &Inflatable::InflateSound)
                            .Field("ThrowSound", &Inflatable::ThrowSound)
                            .Field("balloonComponent", &Inflatable::balloonComponent);

// The launch: an acceleration for one physics step.
constexpr float kThrowAcceleration = 4000;
constexpr float kTurnBackSeconds = 1;
constexpr float kScaleBackSeconds = 0.5f;
}  // namespace

void Inflatable::Awake() {
  gb::AudioSource* source = gameObject().GetComponent<gb::AudioSource>();
  // The source is added if the template has none, so the sounds need no set-up there.
  if (!source) source = gameObject().AddComponent<gb::AudioSource>();
  source->playOnAwake = false;
  _audioSource = source;
  _body = gameObject().GetComponent<gb::Rigidbody>();
  // A reference set in the scene data wins; the lookup on the same object only fills a gap.
  if (!balloonComponent) balloonComponent = gameObject().GetComponent<::gluebound::Balloon>();
  if (::gluebound::Balloon* balloon = balloonComponent.Get()) balloon->SetEnabled(false);
  _defaultRotation = transform().eulerAngles();
  if (gb::GameObject* view = View.Get()) {
    // The scale must be read before the next line zeroes it, or the launch would shrink the
    // balloon to nothing.
    _defaultScale = view->transform().localScale();
    view->transform().SetLocalScale(glm::vec3(0));
  }
  SetColliderEnabled(false);
  if (!possibleColors.empty())
    if (gb::MeshRenderer* renderer = MeshRenderer.Get())
      if (std::optional<gb::Color> color = ListEx::RandomElement(possibleColors)) renderer->material()->SetColor(*color);
}

void Inflatable::SetColliderEnabled(bool enabled) {
  // The colliders sit on the view object itself; those on its children are not touched.
  if (gb::GameObject* view = View.Get())
    for (gb::Collider* collider : view->GetComponents<gb::Collider>()) collider->SetEnabled(enabled);
}

gb::Tween Inflatable::PlayInflate() {
  if (gb::AudioSource* source = _audioSource.Get(); source && InflateSound) source->PlayOneShot(InflateSound);
  gb::GameObject* view = View.Get();
  // Without a view there is nothing to grow, and the caller gets an empty tween.
  if (!view) return {};
  return gb::TweenManager::Of(engine())
      .DOScale(view->transform(), InflateScale, InflateDuration)
      .SetEase(gb::Ease::OutBack);
}

// Returns without waiting for the launch to finish; the routine belongs to this component.
void Inflatable::Throw(const glm::vec3& direction) { StartRoutine(ThrowRoutine(direction)); }

// The direction is taken by value because the routine outlives the caller's argument, which may be
// a temporary.
gb::Routine Inflatable::ThrowRoutine(glm::vec3 direction) {
  if (gb::AudioSource* source = _audioSource.Get(); source && ThrowSound) source->PlayOneShot(ThrowSound);
  // This comes before the push because it makes the body non-kinematic, and a kinematic body does
  // not respond to forces.
  if (::gluebound::Balloon* balloon = balloonComponent.Get()) balloon->SetEnabled(true);
  if (gb::Rigidbody* body = _body.Get()) body->AddForce(direction * kThrowAcceleration, gb::ForceMode::Acceleration);
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  // Not awaited: the turn takes 1 s and the scaling 0.5 s, so the collider comes on while the
  // balloon is still turning.
  tweens.DORotate(transform(), _defaultRotation, kTurnBackSeconds);
  if (gb::GameObject* view = View.Get())
    co_await tweens.DOScale(view->transform(), _defaultScale, kScaleBackSeconds).SetEase(gb::Ease::OutCubic);
  SetColliderEnabled(true);
}

}  // namespace gluebound
