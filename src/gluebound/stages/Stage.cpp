/*
 * Tracks a list of enemies and completes the stage once none of them can fight. Awake fills the
 * list and subscribes to each enemy; Begin starts the encounter or completes it at once when
 * nobody is left. Later deaths arrive through OnEnemyKilled, and both paths end in OnComplete,
 * which acts once and tells the event's subscribers before the listeners beneath the stage. Until
 * Awake has built the list, the enemy handlers and AddEnemy do nothing.
 */
#include "gluebound/stages/Stage.h"

#include <algorithm>

#include "gluebound/enemies/Enemy.h"
#include "gluebound/player/Player.h"
#include "gluebound/stages/IStageChangeListener.h"
#include "platform/core/Engine.h"
#include "platform/math/Bounds.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Stage>("Stage").Field("ShowConfetti", &Stage::ShowConfetti);

// An enemy whose object is gone can no longer fight, so it does not hold the stage open.
bool OutOfFight(const gb::Ref<Enemy>& enemy) { return !enemy || enemy->IsKilled(); }
}  // namespace

std::vector<Enemy*> Stage::Enemies() const {
  std::vector<Enemy*> out;
  if (!_enemies) return out;
  for (const gb::Ref<Enemy>& e : *_enemies)
    if (e) out.push_back(e.Get());
  return out;
}

void Stage::Awake() {
  player = engine().FindObjectOfTypePreferActive<Player>();

  const std::vector<Enemy*> enemies = gameObject().GetComponentsInChildren<Enemy>();
  // Emplaced even when no enemy was found: an empty list is different from an absent one, which
  // makes AddEnemy return early.
  _enemies.emplace(enemies.begin(), enemies.end());
  for (gb::Component* c : gameObject().GetComponentsInChildren<gb::Component>())
    if (auto* listener = dynamic_cast<IStageChangeListener*>(c)) _stageChangeListeners.push_back({c, listener});

  for (Enemy* enemy : enemies) {
    _enemyEvents.push_back(enemy->OnBound.SubscribeScoped([this](Enemy* e) { OnEnemyBound(e); }));
    _enemyEvents.push_back(enemy->OnKilled.SubscribeScoped([this](Enemy* e) { OnEnemyKilled(e); }));
  }
}

void Stage::AddEnemy(Enemy* enemy) {
  if (!enemy || !_enemies) return;
  // A second listing would also subscribe twice, and each death would then be handled twice.
  if (std::find(_enemies->begin(), _enemies->end(), gb::Ref<Enemy>(enemy)) != _enemies->end()) return;
  _enemies->emplace_back(enemy);
  _enemyEvents.push_back(enemy->OnBound.SubscribeScoped([this](Enemy* e) { OnEnemyBound(e); }));
  _enemyEvents.push_back(enemy->OnKilled.SubscribeScoped([this](Enemy* e) { OnEnemyKilled(e); }));
}

void Stage::OnBeginTrigger() { Begin(); }

void Stage::Begin() {
  _isBegin = true;
  if (player) _playerDead = player->OnDeadEvent.SubscribeScoped([this] { OnFail(); });
  if (CheckComplete()) {
    // Nothing to fight: the level controller never stops the player for it.
    OnComplete();
    return;
  }
  OnBeginEvent.Raise(this);
}

bool Stage::CheckComplete() const {
  if (!_enemies) return true;
  return std::all_of(_enemies->begin(), _enemies->end(), OutOfFight);
}

void Stage::OnEnemyKilled(Enemy*) {
  if (!_enemies) return;
  // The list is counted here rather than through the virtual CheckComplete, so overriding that
  // test does not change what a death does.
  const auto killed = std::count_if(_enemies->begin(), _enemies->end(), OutOfFight);
  if (static_cast<std::size_t>(killed) == _enemies->size()) OnComplete();
}

void Stage::OnEnemyBound(Enemy* enemy) {
  if (!_enemies) return;
  for (const gb::Ref<Enemy>& mate : *_enemies)
    if (mate && mate.Get() != enemy) mate->Aggression();
}

void Stage::OnComplete() {
  if (_isComplete) return;
  // Set before the event is raised, so subscribers already see IsComplete as true and a nested
  // call returns at once.
  _isComplete = true;
  _playerDead.Reset();
  OnCompleteEvent.Raise(this);
  for (const Listener& listener : _stageChangeListeners)
    if (listener.component) listener.callback->OnStageComplete(this);
}

std::optional<glm::vec3> Stage::GetLookPoint() const {
  // The player asks every frame of a fight: the same centre as GetCentroid, without a list.
  if (!_enemies) return std::nullopt;
  std::optional<gb::Bounds> box;
  int living = 0;
  for (const gb::Ref<Enemy>& e : *_enemies) {
    if (OutOfFight(e)) continue;
    const glm::vec3 position = e->transform().position();
    // The box starts at the first living enemy; starting at the origin would pull the centre
    // towards it.
    if (!box) box = gb::Bounds{position, position};
    box->Encapsulate(position);
    ++living;
  }
  if (!box) return std::nullopt;
  // With enemies at x = 2, 4 and 12 the look point is x = 7; with one, min is its own position.
  return living == 1 ? box->min : box->center();
}

glm::vec3 Stage::GetCentroid(const std::vector<const gb::Transform*>& objects) {
  if (objects.empty()) return glm::vec3(0.0f);
  const glm::vec3 first = objects.front()->position();
  if (objects.size() == 1) return first;
  gb::Bounds box{first, first};
  for (const gb::Transform* t : objects) box.Encapsulate(t->position());
  return box.center();
}

}  // namespace gluebound
