/*
 * Drives the weight of one animator layer from an enemy's bound state. Start finds the enemy, the
 * animator and the layer, and subscribes to the level's tape event; that handler decides whether
 * tapes are electric, and Update then writes the weight every frame.
 */
#include "gluebound/props/Electrocuted.h"

#include "gluebound/enemies/Enemy.h"
#include "gluebound/level/LevelController.h"
#include "gluebound/tape/Tape.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Electrocuted>("Electrocuted");
}  // namespace

void Electrocuted::Start() {
  _enemy = gameObject().GetComponent<Enemy>();
  _animator = gameObject().GetComponentInChildren<gb::Animator>();
  // _layer starts at -1, so the test below catches a missing animator as well as a missing layer.
  if (gb::Animator* animator = _animator.Get()) _layer = animator->GetLayerIndex(kLayerName);
  if (_layer < 0) gb::Log::Warning("Electrocuted '" + name() + "': no animator layer \"" + kLayerName + "\"");
  // Every tape of a level comes from the one template, so the first tape tells what they all are.
  if (LevelController* level = engine().FindObjectOfType<LevelController>())
    _tapeCreated = level->OnTapeCreated.SubscribeScoped([this](Tape* tape) { _electric = tape && tape->IsElectric; });
}

void Electrocuted::Update() {
  gb::Animator* animator = _animator.Get();
  const Enemy* enemy = _enemy.Get();
  // Without electric tapes the weight is left as it is, not forced to 0.
  if (!_electric || _layer < 0 || !animator || !enemy) return;
  animator->SetLayerWeight(_layer, enemy->Bounded() ? 1.0f : 0.0f);
}

}  // namespace gluebound
