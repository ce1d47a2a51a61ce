/*
 * Keeps one record for each stay in the Game state, driven by the game model's events. Entering
 * Game appends a record, Update and the throw and hit subscriptions count into it, and EndLevel
 * fills in the totals. The record then stays open for late coins, the reward and the unlock
 * progress until the next Loading or Game state closes it. These steps work on the last entry of
 * the list, so `_inLevel` and `_closing` decide which of them may write. Without a GameController
 * and its model in Awake, nothing is subscribed and no level is recorded.
 */
#include "app/LevelRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/FrameTimings.h"
#include "gluebound/enemies/ABEnemyTest.h"
#include "gluebound/enemies/Enemy.h"
#include "gluebound/enemies/EnemyBoss.h"
#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/level/LevelController.h"
#include "gluebound/player/Player.h"
#include "gluebound/stages/StageRV.h"
#include "gluebound/props/Electrocuted.h"
#include "gluebound/props/FakeChild.h"
#include "gluebound/props/ForceToTarget.h"
#include "gluebound/props/MoveLeftRight.h"
#include "gluebound/props/Obstacle.h"
#include "gluebound/props/PowerUp.h"
#include "gluebound/props/Rope.h"
#include "gluebound/props/Rotate.h"
#include "gluebound/props/RotateEnemy.h"
#include "gluebound/props/RotateLeftRight.h"
#include "gluebound/props/ViewWheel.h"
#include "gluebound/props/ViewWheelCar.h"
#include "gluebound/props/WaterPicker.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/ui/ExtraTapeWidthButton.h"
#include "gluebound/ui/VictoryView.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapCount.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"

namespace gluebound {

namespace {
constexpr float kStandingStill = 0.001f;  // metres a frame
}  // namespace

void LevelRecorder::Awake() {
  const GameController* controller = engine().FindObjectOfType<GameController>();
  _model = controller ? controller->GameModel() : nullptr;
  if (!_model) return;
  // The handlers hold a Ref and test it before each use, instead of relying on a bare `this` when
  // the model raises an event.
  gb::Ref<LevelRecorder> self(this);
  _stateSubscription = _model->StateChangedEvent.SubscribeScoped([self] {
    if (self) self->OnStateChanged();
  });
  _levelMoneySubscription = _model->LevelMoneyChangedEvent.SubscribeScoped([self](int) {
    if (self) self->OnLevelMoneyChanged();
  });
}

void LevelRecorder::OnLevelMoneyChanged() {
  if (!_closing || _levels.empty()) return;
  Level& level = _levels.back();
  // Counts only what arrives after the finish: with 30 coins collected by then, a LevelMoney of 34
  // gives 4. Taking the maximum keeps that 4 if LevelMoney later drops, for instance to 0.
  level.coinsLate = std::max(level.coinsLate, _model->LevelMoney - level.coinsCollected);
}

void LevelRecorder::Update() {
  if (!_inLevel) return;
  if (const Player* player = _player.Get()) {
    // At the path's end the player stays in its walking state, standing: only a step counts.
    const glm::vec3 at = player->transform().position();
    if (player->state() == Player::State::Move && glm::distance(at, _lastPlayerPosition) > kStandingStill)
      ++_levels.back().walkingFrames;
    if (player->state() == Player::State::Stage) ++_levels.back().fightingFrames;
    _lastPlayerPosition = at;
  }
}

void LevelRecorder::OnDestroy() {
  // The subscriptions go before the model pointer is cleared, because their handlers dereference
  // it without a check.
  _stateSubscription.Reset();
  _throwSubscription.Reset();
  _hitSubscription.Reset();
  _levelMoneySubscription.Reset();
  _model = nullptr;
}

void LevelRecorder::OnStateChanged() {
  const GameState state = _model->State;
  // Must come before the Game branch below: CloseLevel completes the last entry, and BeginLevel is
  // about to append a new one that would take its place.
  if (_closing && (state == GameState::Loading || state == GameState::Game)) CloseLevel();
  if (state == GameState::StartMenu) _wonAtStartMenu = _won;
  // Requiring `_inLevel` means a level ends once; a second end state without a new Game state in
  // between changes no totals.
  if (_inLevel && (state == GameState::LevelCompleted || state == GameState::LevelFailed)) {
    EndLevel(state == GameState::LevelCompleted);
  } else if (state == GameState::Game) {
    // A state machine that re-enters Game without an end in between starts the level afresh.
    if (_inLevel) _levels.pop_back();
    // The dropped entry has added nothing to the finished or won counts, since only EndLevel
    // raises those.
    BeginLevel();
  }
}

void LevelRecorder::BeginLevel() {
  _inLevel = true;
  _startFrame = engine().time().frameCount;
  _startTime = engine().time().time;
  // One index marks the level's first sample in all three lists, CPU time, wall time and
  // allocations. EndLevel cuts each of them at this position, so they must gain their samples in
  // step.
  _firstTiming = timings ? timings->count() : 0;
  Level level;
  level.level = _model->Level;
  const gb::Scene* active = engine().scenes().GetActiveScene();
  level.scene = active ? active->name() : std::string();
  _levels.push_back(level);
  _moneyAtStart = _model->Money;
  // The item the victory screen will advance, as it stands before the level.
  _trackItem = nullptr;
  const VictoryView* victory = engine().FindObjectOfType<VictoryView>(/*includeInactive=*/true);
  if (const ShopController* shop = engine().FindObjectOfType<ShopController>(); shop && victory) {
    if (ItemModel* item = shop->GetCurrentUnlockableItem(victory->UnlockType)) {
      _trackItem = item;
      _levels.back().unlockItem = item->ItemName;
      // Both ends start equal, so a level that is lost or still open reports no progress.
      // CloseLevel moves `unlockTo` only after a win.
      _levels.back().unlockFrom = _levels.back().unlockTo = item->UnlockProgress;
    }
  }

  _controller = engine().FindObjectOfType<LevelController>();
  // Reset before the lookup result is used: when Game is re-entered without an end, EndLevel has
  // not dropped the old subscription, and a level with no controller would otherwise keep it.
  _throwSubscription.Reset();
  if (LevelController* controller = _controller.Get()) {
    gb::Ref<LevelRecorder> self(this);
    _throwSubscription = controller->OnTapeThrown.SubscribeScoped([self](Tape*) {
      if (self && self->_inLevel) ++self->_levels.back().tapesThrown;
    });
  }
  RecordTuning(_levels.back());
  RecordPresentProps(_levels.back());
  if (const ExtraTapeWidthButton* offer = engine().FindObjectOfType<ExtraTapeWidthButton>(/*includeInactive=*/true)) {
    _levels.back().extraWidthOffered = offer->offered();
    _levels.back().extraWidthTaken = offer->requested();
  }
  // Reads the controller found above, so this has to stay below that lookup; without a controller
  // the answer is false.
  _levels.back().extraWidthRewarded = _controller && _controller->hasExtraTapeReward;
  // Dropped here for the same reason as the throw subscription, in case this level has no player.
  _hitSubscription.Reset();
  _player = engine().FindObjectOfType<Player>();
  if (Player* player = _player.Get()) {
    gb::Ref<LevelRecorder> self(this);
    _hitSubscription = player->OnHitEvent.SubscribeScoped([self] {
      if (self && self->_inLevel) ++self->_levels.back().attacks;
    });
  }
}

void LevelRecorder::RecordTuning(Level& level) const {
  // Both stay JSON null unless set below, so the report can tell "no tuning applied" and "nothing
  // refused" from empty values.
  nlohmann::json applied = nullptr, refused = nullptr;
  if (const ABEnemyTest* tuning = engine().FindObjectOfType<ABEnemyTest>(/*includeInactive=*/true)) {
    if (const auto& a = tuning->applied())
      applied = {{"rule", a->rule}, {"tapes", a->tapes}, {"speed", a->speed}, {"enemies", a->enemies}, {"bosses", a->bosses}};
    if (!tuning->refusal().empty()) refused = tuning->refusal();
  }
  nlohmann::json bounds = nlohmann::json::array(), speeds = nlohmann::json::array();
  // The two arrays are filled together, so the same index in `maxBounds` and `speeds` means the
  // same enemy. Inactive enemies are included, as they are in EndLevel's totals.
  for (const Enemy* enemy : engine().FindObjectsOfType<Enemy>(/*includeInactive=*/true)) {
    bounds.push_back(enemy->MaxBounds);
    speeds.push_back(enemy->MaxSpeed);
  }
  level.enemyTuning = {{"applied", applied}, {"refused", refused}, {"maxBounds", bounds}, {"speeds", speeds}};
}

namespace {
template <typename Kind>
void CountIfPresent(const gb::Engine& engine, PropActions::Counts& counts) {
  // Assigns 1 instead of adding, so several objects of one kind, or the second pass when the level
  // ends, still give 1. A kind with no object gets no entry.
  if (const Kind* prop = engine.FindObjectOfType<Kind>(/*includeInactive=*/true)) counts[prop->TypeName()] = 1;
}
}  // namespace

// Runs at both ends of a level. The pass at the start keeps the kinds whose objects are gone by
// the finish.
void LevelRecorder::RecordPresentProps(Level& level) const {
  const gb::Engine& e = engine();
  CountIfPresent<Electrocuted>(e, level.props);
  CountIfPresent<FakeChild>(e, level.props);
  CountIfPresent<ForceToTarget>(e, level.props);
  CountIfPresent<MoveLeftRight>(e, level.props);
  CountIfPresent<Obstacle>(e, level.props);
  CountIfPresent<PowerUp>(e, level.props);
  CountIfPresent<Rope>(e, level.props);
  CountIfPresent<Rotate>(e, level.props);
  CountIfPresent<RotateEnemy>(e, level.props);
  CountIfPresent<RotateLeftRight>(e, level.props);
  CountIfPresent<ViewWheel>(e, level.props);
  CountIfPresent<ViewWheelCar>(e, level.props);
  CountIfPresent<WaterPicker>(e, level.props);
}

void LevelRecorder::EndLevel(bool won) {
  // Counting stops first, so a tape thrown or a hit landed from here on no longer changes the
  // totals being gathered.
  _inLevel = false;
  _throwSubscription.Reset();
  _hitSubscription.Reset();
  Level& level = _levels.back();
  level.finished = true;
  level.won = won;
  // Death is final for the player of a level: it died once or not at all.
  if (const Player* player = _player.Get(); player && player->IsDead()) level.playerDeaths = 1;
  // If the controller is already gone, `tapesCreated` keeps its 0.
  if (const LevelController* controller = _controller.Get()) level.tapesCreated = controller->totalTapes();
  for (const Enemy* enemy : engine().FindObjectsOfType<Enemy>(/*includeInactive=*/true)) {
    ++level.enemies;
    // An enemy can count as both bound and killed; the two totals are independent and need not add
    // up to `enemies`.
    if (enemy->boundCount() > 0) ++level.enemiesBound;
    if (enemy->IsKilled()) ++level.enemiesKilled;
  }
  if (const EnemyBoss* boss = engine().FindObjectOfType<EnemyBoss>(/*includeInactive=*/true))
    level.boss = {{"leaps", boss->leaps()},
                  {"points", boss->ConfigRunAway.Points.size()},
                  {"killed", boss->IsKilled()}};
  // "refused" also covers a rescue that was agreed to but not complete when the level ended;
  // "saved" needs both.
  if (const StageRV* rescue = engine().FindObjectOfType<StageRV>(/*includeInactive=*/true)) {
    std::string answer = rescueAnswer ? rescueAnswer() : std::string();
    level.rescue = {{"hazard", rescue->HazardName()},
                    {"answer", answer.empty() ? "none" : answer},
                    {"adShown", rescue->AgreedToHelp()},
                    {"outcome", rescue->AgreedToHelp() && rescue->IsComplete() ? "saved" : "refused"},
                    {"snaps", rescue->Snaps()}};
  }
  for (const auto& [kind, count] : PropActions::All(engine())) {
    const auto before = _propsBefore.find(kind);
    // The totals run on across levels, so a level's share is the difference: 7 at the last finish
    // and 10 now gives 3. A kind not seen before counts in full.
    const int acted = count - (before != _propsBefore.end() ? before->second : 0);
    if (acted > 0) level.props[kind] += acted;
  }
  // Taken only when a level ends, so whatever acts between levels, or in an attempt dropped by
  // re-entering Game, is counted in the next level that finishes.
  _propsBefore = PropActions::All(engine());
  RecordPresentProps(level);  // and those made in play (a tape's parts)
  level.frames = engine().time().frameCount - _startFrame;
  level.seconds = engine().time().time - _startTime;
  if (timings) {
    // Takes the samples from the level's first frame up to now; the median and p99 are 0 if there
    // are none.
    const FrameTimings played = timings->Since(_firstTiming);
    level.frameCpuMedianMs = played.Median();
    level.frameCpuP99Ms = played.Percentile(0.99);
  }
  // The samples are allocation counts, not times. A frame with 1 allocation and one with 20 each
  // count as one frame.
  if (allocations) level.allocatingFrames = static_cast<int>(allocations->Since(_firstTiming).CountAbove(0));
  if (wallTimings) {
    const FrameTimings played = wallTimings->Since(_firstTiming);
    level.frameWallMedianMs = played.Median();
    level.frameWallP99Ms = played.Percentile(0.99);
  }
  // Has to be stored before `_closing` is set, because OnLevelMoneyChanged subtracts it to find
  // the late coins.
  level.coinsCollected = _model->LevelMoney;
  if (won) {
    // Money going from 100 at the start to 130 here gives 30 credited. A lost level keeps 0.
    level.coinsCredited = _model->Money - _moneyAtStart;
    ++_won;
  }
  // The base for the reward: if the balance is 130 here and 190 when CloseLevel runs, the reward
  // is 60.
  _moneyAtFinish = _model->Money;
  _closing = true;
  ++_finished;
  if (announce) {
    char line[256];
    // The buffer bounds the line at 255 characters, so a very long scene name cuts off the end of
    // the text and does not overrun it.
    std::snprintf(line, sizeof line, "level %d (%s): %s, %d tapes thrown, %d/%d enemies bound, %d killed, %d attacks, %d deaths, "
                  "%.1f s, %d frames",
                  level.level, level.scene.c_str(), won ? "won" : "lost", level.tapesThrown, level.enemiesBound,
                  level.enemies, level.enemiesKilled, level.attacks, level.playerDeaths, level.seconds, level.frames);
    gb::Log::Info(line);
  }
}

// Runs when the next Loading or Game state arrives, by which time the end screens have paid out. A
// lost level returns early and keeps its zero reward and unchanged unlock progress.
void LevelRecorder::CloseLevel() {
  _closing = false;
  if (_levels.empty()) return;
  Level& level = _levels.back();
  if (!level.won) return;
  level.coinsReward = _model->Money - _moneyAtFinish;
  if (_trackItem) level.unlockTo = _trackItem->UnlockProgress;
  // Rounds to the nearest coin instead of truncating, so a count-up that stopped at 29.99 is noted
  // as 30. Without a victory view the value stays 0.
  if (const VictoryView* victory = engine().FindObjectOfType<VictoryView>(/*includeInactive=*/true))
    level.coinsShown = static_cast<int>(std::nearbyint(victory->shownCoins()));
}

// Can run while a level is still open: an entry with no end reads "unfinished", and a won one that
// is not yet closed still shows a reward of 0.
nlohmann::json LevelRecorder::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Level& l : _levels)
    list.push_back({{"level", l.level},
                    {"scene", l.scene},
                    {"result", !l.finished ? "unfinished" : l.won ? "won" : "lost"},
                    {"tapesCreated", l.tapesCreated},
                    {"tapesThrown", l.tapesThrown},
                    {"enemies", l.enemies},
                    {"enemiesBound", l.enemiesBound},
                    {"enemiesKilled", l.enemiesKilled},
                    {"attacks", l.attacks},
                    {"playerDeaths", l.playerDeaths},
                    {"seconds", std::round(l.seconds * 1000) / 1000},  // game time, to the millisecond
                    {"frames", l.frames},
                    {"walkingFrames", l.walkingFrames},
                    {"fightingFrames", l.fightingFrames},
                    {"props", l.props},
                    {"coinsCollected", l.coinsCollected},
                    {"coinsLate", l.coinsLate},
                    {"coinsShown", l.coinsShown},
                    {"coinsCredited", l.coinsCredited},
                    {"coinsReward", l.coinsReward},
                    {"unlock", {{"item", l.unlockItem}, {"from", l.unlockFrom}, {"to", l.unlockTo}}},
                    {"frameCpuMs", {{"median", l.frameCpuMedianMs}, {"p99", l.frameCpuP99Ms}}},
                    {"frameWallMs", {{"median", l.frameWallMedianMs}, {"p99", l.frameWallP99Ms}}},
                    {"enemyTuning", l.enemyTuning},
                    {"boss", l.boss},
                    {"rescue", l.rescue},
                    {"extraWidth",
                     {{"offered", l.extraWidthOffered}, {"taken", l.extraWidthTaken}, {"rewarded", l.extraWidthRewarded}}}});
  // Added in a second pass so that the key is absent, not a misleading 0, when allocations are not
  // counted. The index matches because the list was filled in the order of `_levels`.
  if (gb::HeapAllocationsCounted())
    for (std::size_t i = 0; i < _levels.size(); ++i) list[i]["allocatingFrames"] = _levels[i].allocatingFrames;
  return list;
}

}  // namespace gluebound
