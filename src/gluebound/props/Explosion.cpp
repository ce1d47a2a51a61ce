/*
 * Sets off one blast, from a fuse, a tape or a direct call, and then removes the object. OnEnable
 * arms the fuse, Update runs it down, and OnTapeAttached skips it; all of them end in Explode,
 * which _activated lets through once. Explode uses Blast for the pushes and passes the news on to
 * enemies and tapes before destroying the object.
 */
#include "gluebound/props/Explosion.h"

#include <algorithm>

#include "gluebound/effects/ShakerShaker.h"
#include "gluebound/enemies/Enemy.h"
#include "gluebound/props/PropActions.h"
#include "gluebound/tape/Tape.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Instantiate.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Explosion>("Explosion")
                            .Field("radius", &Explosion::radius, 0.0, 1e4)
                            .Field("force", &Explosion::force)
                            .Field("fx", &Explosion::fx)
                            .References(gb::kTemplateReference)
                            .Field("enymies", &Explosion::enymies)
                            .Field("autoExplosion", &Explosion::autoExplosion)
                            .Operation("Explode", &Explosion::Explode);

constexpr float kShakeStress = 4;
}  // namespace

// Looked up once; without a shaker in the scene the blast goes off with no shake.
void Explosion::Awake() { _shaker = engine().FindObjectOfType<ShakerShaker>(); }

void Explosion::OnEnable() {
  // A negative value leaves _timeLeft alone; it starts at -1, so the first Update already
  // explodes.
  if (autoExplosion >= 0) _timeLeft = autoExplosion;
}

void Explosion::Update() {
  if (_activated) return;
  // Tested before the subtraction, so the blast comes one frame after the time runs out: a fuse of
  // 0.05 with frames of 0.02 goes 0.03, 0.01, -0.01, and the fourth Update explodes.
  if (_timeLeft <= 0) return Explode();
  _timeLeft -= engine().time().deltaTime;
}

// The tape must be stored before Explode runs, or the loop there would not tell it that the body
// is gone.
void Explosion::OnTapeAttached(const std::vector<gb::Rigidbody*>&, const std::vector<gb::Rigidbody*>&, Tape* tape) {
  const gb::Ref<Tape> ref = tape;
  if (std::find(_snappedTapes.begin(), _snappedTapes.end(), ref) == _snappedTapes.end()) _snappedTapes.push_back(ref);
  Explode();
}

int Explosion::Blast() {
  const glm::vec3 at = transform().position();
  gb::PhysicsWorld::Of(engine()).OverlapSphere(at, radius, _inReach);
  int pushed = 0;
  for (gb::Collider* collider : _inReach) {
    gb::GameObject& object = collider->gameObject();
    // The layer is read from the collider's own object, not from a parent that may carry the body.
    if (object.layer() == kUnpushedLayer) continue;
    // The collider's own object must carry the body (a child collider of a compound body does
    // not push it again); the world knows each collider's body, so no component search.
    gb::Rigidbody* body = collider->attachedRigidbody();
    if (!body || &body->gameObject() != &object) continue;
    // Uses the same centre and radius as the overlap query, so the search and the falloff cover
    // the same sphere.
    body->AddExplosionForce(force, at, radius);
    ++pushed;
  }
  return pushed;
}

void Explosion::Explode() {
  if (_activated) return;
  if (ShakerShaker* shaker = _shaker.Get()) shaker->InduceStress(kShakeStress);
  // Set before the blast, the enemies and the tapes are called, so an Explode reached from any of
  // them returns at once.
  _activated = true;
  PropActions::Note(engine(), "Explosion");
  Blast();
  for (const gb::Ref<Enemy>& enemy : enymies)
    if (enemy) enemy->Aggression();
  if (!fx.empty()) gb::Instantiate(fx, transform().position(), glm::quat(1, 0, 0, 0));
  // A tape told of its body's end destroys itself, and may stop the batch that glued us.
  if (gb::Rigidbody* body = gameObject().GetComponent<gb::Rigidbody>())
    for (const gb::Ref<Tape>& tape : _snappedTapes)
      if (tape) tape->OnAttachedDestroyed(body);
  // Comes last, since the steps above still need the object's transform and body.
  engine().Destroy(&gameObject());
}

}  // namespace gluebound
