/*
 * Copies an animator's float onto an enemy each frame and, separately, fits a surface slice to
 * whatever a row of rays hits. Start looks up the animator and the enemy and settles once whether
 * "Slow" exists; Update relies on that answer. Place keeps no state between calls: it gathers the
 * hits in one pass and writes to the slice only after at least one ray has hit.
 */
#include "gluebound/enemies/TutorialEnemy.h"

#include "gluebound/enemies/Enemy.h"
#include "gluebound/tape/SurfaceSlice.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryHit.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<TutorialEnemy>("TutorialEnemy");
const bool markerRegistered = gb::RegisterType<VerticalTutorialEnemy>("VerticalTutorialEnemy");
const bool finderRegistered = gb::RegisterType<Finder>("Finder")
                                  .Field("rayCount", &Finder::rayCount, 0, 1000)
                                  .Field("length", &Finder::length, 0, 1000)
                                  .Field("rayLength", &Finder::rayLength, 0, 1000)
                                  .Field("SurfaceSlice", &Finder::SurfaceSlice);
}  // namespace

void TutorialEnemy::Start() {
  _animator = gameObject().GetComponentInChildren<gb::Animator>(true);
  _enemy = gameObject().GetComponent<Enemy>();
  const gb::AnimatorController* graph = _animator ? _animator->runtimeController() : nullptr;
  // Checked once, so a controller swapped in later is not noticed; a missing animator or
  // controller also counts as lacking the parameter.
  _hasSlow = graph && graph->FindParameter("Slow") >= 0;
  if (_enemy && !_hasSlow)
    gb::Log::Warning("TutorialEnemy '" + name() + "': the animator has no \"Slow\", the enemy keeps its speed");
}

void TutorialEnemy::Update() {
  if (!_hasSlow || !_enemy || !_animator) return;
  _enemy->animationSpeed = _animator->GetFloat("Slow");
}

bool Finder::Place() {
  ::gluebound::SurfaceSlice* slice = SurfaceSlice.Get();
  // A positive count also keeps the divisions by rayCount below from dividing by zero.
  if (!slice || rayCount <= 0) return false;
  gb::PhysicsWorld& physics = gb::PhysicsWorld::Of(engine());
  const gb::Transform& t = transform();
  bool hitAny = false;
  gb::Bounds box{};
  gb::QueryHit nearest;
  int nearestRay = 0;
  for (int i = 0; i < rayCount; ++i) {
    // The spacing and the shares are fractions: counted in whole numbers they would round to
    // nothing (10 / 10 x 3 is 3, but 3 / 10 is 0).
    const float along = static_cast<float>(length) / static_cast<float>(rayCount) * static_cast<float>(i) -
                        static_cast<float>(length) * 0.5f;
    gb::QueryHit hit;
    if (!physics.Raycast(t.position() + t.right() * along, t.forward(), hit, static_cast<float>(rayLength))) continue;
    const gb::Bounds hitBox = hit.collider->bounds();
    // The first hit replaces the default box, which would otherwise be merged in as if a ray had
    // hit it.
    if (!hitAny) box = hitBox;
    box.Encapsulate(hitBox);
    // Strictly nearer, so at equal distances the ray with the lower index wins.
    if (!hitAny || hit.distance < nearest.distance) {
      nearest = hit;
      nearestRay = i;
    }
    hitAny = true;
  }
  if (!hitAny) return false;
  // Ray 3 of 10 gives 0.3 left and 0.7 right; ray 0 gives 0 and 1.
  const float share = static_cast<float>(nearestRay) / static_cast<float>(rayCount);
  slice->LeftPercent = share;
  slice->RightPercent = 1 - share;
  const glm::vec3 centre = box.center();
  slice->transform().SetPositionAndRotation({centre.x, nearest.point.y, centre.z},
                                            t.rotation() * gb::EulerToQuat({-90, 0, 0}));
  slice->BestHitPoint = nearest.point;
  return true;
}

}  // namespace gluebound
