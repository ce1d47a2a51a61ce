/*
 * Adds a boss to the stage's enemy list and sends the player walking again whenever the boss
 * finishes running away.
 */
#include "gluebound/stages/StageBoss.h"

#include "gluebound/enemies/EnemyBoss.h"
#include "gluebound/player/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<StageBoss>("StageBoss").Base<Stage>().Field("Boss", &StageBoss::Boss);
}  // namespace

void StageBoss::Awake() {
  // Must come first: the base step creates the enemy list, and AddEnemy does nothing without it.
  Stage::Awake();
  if (!Boss) Boss = gameObject().GetComponentInChildren<EnemyBoss>();
  EnemyBoss* boss = Boss.Get();
  if (!boss) {
    gb::Log::Error("StageBoss '" + name() + "': no boss beneath it or set, it plays as a plain stage");
    return;
  }
  AddEnemy(boss);
  _runAwayBegin = boss->OnRunAwayBegin.SubscribeScoped([] {});
  gb::Ref<StageBoss> self(this);
  // The handler checks self when called, since the stage may be gone by then, and looks for a
  // player again if none is held.
  _runAwayComplete = boss->OnRunAwayComplete.SubscribeScoped([self] {
    if (!self) return;
    if (!self->player) self->player = self->engine().FindObjectOfType<Player>();
    if (Player* p = self->player.Get()) p->BeginMove();
  });
}

}  // namespace gluebound
