#include "gluebound/enemies/TutorialEnemy.h"

#include "gluebound/enemies/Enemy.h"
#include "gluebound/tape/SurfaceSlice.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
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
  _hasSlow = graph && graph->FindParameter("Slow") >= 0;
  if (_enemy && !_hasSlow)
    gb::Log::Warning("TutorialEnemy '" + name() + "': the animator has no \"Slow\", the enemy keeps its speed");
}

void TutorialEnemy::Update() {
  if (!_hasSlow || !_enemy || !_animator) return;
  _enemy->animationSpeed = _animator->GetFloat("Slow");
}

}  // namespace gluebound
