/*
 * Slides an object along straight lines with tweens that it owns. Awake turns the end point into
 * world space, Start launches the first sweep, and each finished sweep starts the next one with
 * its ends swapped. Update watches the enemy and, once it is killed, replaces the sweeping with a
 * single slide to the stop position. Both kinds of motion go through Place, which picks the
 * physics move or the plain transform.
 */
#include "gluebound/props/MoveLeftRight.h"

#include "gluebound/enemies/Enemy.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
constexpr double kFirstEase = static_cast<double>(gb::Ease::Linear);
constexpr double kLastEase = static_cast<double>(gb::Ease::InOutBounce);

const bool registered = gb::RegisterType<MoveLeftRight>("MoveLeftRight")
                            .Field("end", &MoveLeftRight::end)
                            .Field("duration", &MoveLeftRight::duration, 0.0, 3600.0)
                            .Field("easing", &MoveLeftRight::easing, kFirstEase, kLastEase)
                            .Field("moveToStopPosOnBound", &MoveLeftRight::moveToStopPosOnBound)
                            .Field("enemy", &MoveLeftRight::enemy)
                            .Field("stopPos", &MoveLeftRight::stopPos)
                            .Field("stopDuration", &MoveLeftRight::stopDuration, 0.0, 3600.0)
                            .Field("loops", &MoveLeftRight::loops, -1.0, 1e6);
}  // namespace

void MoveLeftRight::Awake() {
  _body = gameObject().GetComponent<gb::Rigidbody>();
  // Converted once, before anything moves; converted later, the end point would shift with the
  // platform. Start relies on the world value.
  end = transform().TransformPoint(end);
}

void MoveLeftRight::Start() {
  _start = Position();
  // With loops 0 the platform rests where it is, but the slide to stopPos still works.
  if (loops != 0) Sweep(_start, end, duration, loops);
}

glm::vec3 MoveLeftRight::Position() const { return transform().position(); }

void MoveLeftRight::Place(const glm::vec3& position) {
  if (gb::Rigidbody* body = _body.Get())
    body->MovePosition(position);
  else
    transform().SetPosition(position);
}

// One sweep per tween, rather than one tween looping back and forth: each sweep takes the duration
// of its own start.
void MoveLeftRight::Sweep(glm::vec3 from, glm::vec3 to, float seconds, int sweepsLeft) {
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  // The ends are captured by value, because the callback runs long after this call has returned.
  gb::Tween tween = tweens.To(*this, 0, 1, seconds, [this, from, to](float t) { Place(from + (to - from) * t); });
  tween.SetEase(easing);
  // A negative count stays at -1 and never runs out. With loops 3 the following values are 2, 1
  // and 0, so the platform goes to the end, back, and to the end again, where it stays.
  const int next = sweepsLeft < 0 ? -1 : sweepsLeft - 1;
  if (next != 0) tween.OnComplete([this, from, to, next] { Sweep(to, from, duration, next); });
}

void MoveLeftRight::Update() {
  if (_activated || !moveToStopPosOnBound) return;
  const Enemy* watched = enemy.Get();
  if (!watched || !watched->IsKilled()) return;
  // Lets the slide start only once; otherwise every frame would kill it and begin again from the
  // current place.
  _activated = true;
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  // Must come before the new tween: Kill works by owner, so called afterwards it would end the
  // slide too, and without it the sweep and the slide would both place the object.
  tweens.Kill(*this);
  const glm::vec3 from = Position();
  const glm::vec3 to = stopPos;
  tweens.To(*this, 0, 1, stopDuration, [this, from, to](float t) { Place(from + (to - from) * t); }).SetEase(easing);
}

// The tween callbacks capture this, so they must not outlive the component.
void MoveLeftRight::OnDestroy() { gb::TweenManager::Of(engine()).Kill(*this); }

}  // namespace gluebound
