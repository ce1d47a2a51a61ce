/*
 * Waits for the game model to reach the start menu, then gathers the scene's enemies and applies
 * the remote text to them. `Start` only subscribes; the work runs from the state event, which
 * records the level and the enemy list before `Apply` uses both. Without a model source nothing is
 * subscribed and enemies keep their values.
 */
#include "gluebound/enemies/ABEnemyTest.h"

#include <typeinfo>

#include "gluebound/enemies/Enemy.h"
#include "gluebound/enemies/EnemyBoss.h"
#include "gluebound/enemies/RemoteEnemyConfig.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/remote/DVR.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ABEnemyTest>("ABEnemyTest");
}  // namespace

void ABEnemyTest::Start() {
  GameModelSource* source = GameModelSource::Find(engine());
  _model = source ? source->GameModel() : nullptr;
  if (!_model) return;
  // The callback holds a reference it can test rather than a bare `this`, so a call after the
  // component is gone does nothing.
  gb::Ref<ABEnemyTest> self(this);
  _stateChanged = _model->StateChangedEvent.SubscribeScoped([self] {
    if (self) self->OnStateChanged();
  });
}

void ABEnemyTest::OnDestroy() {
  _stateChanged.Reset();
  _model = nullptr;
}

void ABEnemyTest::OnStateChanged() {
  if (!_model || _model->State != GameState::StartMenu) return;
  _level = _model->Level;
  _enemies.clear();
  // Inactive enemies are included, so those switched on later in the level are tuned too.
  for (Enemy* enemy : engine().FindObjectsOfType<Enemy>(/*includeInactive=*/true)) _enemies.emplace_back(enemy);
  Apply();
}

void ABEnemyTest::Apply() {
  const std::string text = DVR::ENEMY_CONFIG();
  if (EnemyConfigReader::IsEmpty(text)) return;
  EnemyConfigReader::Result read = EnemyConfigReader::Read(text);
  if (!read.config) {
    _refusal = read.error;
    gb::Log::Error("ABEnemyTest: S_ENEMY_CONFIG refused, enemies keep their values: " + read.error);
    return;
  }
  _refusal.clear();
  const RemoteEnemyConfig& config = *read.config;
  const RemoteEnemyConfigLevel* rule = config.Match(_level);
  if (!rule) return;
  Applied applied;
  applied.level = _level;
  // `rule` points into `config.data`, so the subtraction gives its index: the third rule gives 2.
  // `read` owns that data and must outlive `rule`.
  applied.rule = static_cast<int>(rule - config.data.data());
  applied.tapes = rule->tapes;
  applied.speed = config.Speed(*rule);
  for (const gb::Ref<Enemy>& ref : _enemies) {
    Enemy* enemy = ref.Get();
    if (!enemy) continue;
    // A boss's toughness is its own; a type derived from the boss would be tuned.
    if (typeid(*enemy) == typeid(EnemyBoss)) {
      ++applied.bosses;
      continue;
    }
    enemy->MaxBounds = applied.tapes;
    enemy->SetSpeed(applied.speed);
    ++applied.enemies;
  }
  // Stored only after the loop, so the counts are complete: four plain enemies and one boss give 4
  // and 1.
  _applied = applied;
}

}  // namespace gluebound
