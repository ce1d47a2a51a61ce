/*
 * Holds the progress record and changes it by setting fields, raising events and saving what is
 * persisted. Methods that move the state ask GameFlow first and leave everything alone on refusal.
 * The moves to Loading, StartMenu and Game clear the level counters before State changes, so state
 * listeners find them at zero. A victory goes through IncreaseLevel and AddMoney, which save and
 * raise their events while the state is still Game.
 */
#include "gluebound/flow/GameModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gluebound/flow/GameFlow.h"
#include "gluebound/framework/helpers/IntEx.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// The lower bound of 0 on Money, BestScore and Level matches what the operations below keep in
// memory.
const bool registered =
    gb::RegisterType<GameModel>("GameModel")
        .Base<HyperModel>()
        .Field("State", &GameModel::State, gb::kNotInScene)
        .Field("Progress", &GameModel::Progress, 0, 1, gb::kNotInScene)
        .Field("Score", &GameModel::Score, gb::kNotInScene)
        .Field("LevelMul", &GameModel::LevelMul, gb::kNotInScene)
        .Field("Money", &GameModel::Money, 0, static_cast<double>(kIntMax), gb::kPersisted)
        .Field("BestScore", &GameModel::BestScore, 0, static_cast<double>(kIntMax), gb::kPersisted)
        .Field("Level", &GameModel::Level, 0, static_cast<double>(kIntMax), gb::kPersisted)
        .Field("LevelMoney", &GameModel::LevelMoney, gb::kNotInScene)
        .Field("SoundEnabled", &GameModel::SoundEnabled, gb::kPersisted)
        .Field("VibrationEnabled", &GameModel::VibrationEnabled, gb::kPersisted);

}  // namespace

void GameModel::Reset() {
  State = GameState::Unknown;
  Progress = 0;
  Money = 0;
  Level = 0;
  LevelMoney = 0;
  SoundEnabled = true;
  VibrationEnabled = true;
  Score = 0;
  LevelMul = 1;
}

void GameModel::ResetLevelCounters() {
  SetScore(0);
  SetProgress(0);
  SetLevelMoney(0);
}

std::optional<GameState> GameModel::AllowedMove(FlowRequest request, bool victory) const {
  std::optional<GameState> next = GameFlow::Next(State, request, victory);
  if (!next)
    gb::Log::Warning("GameModel: " + std::string(ToString(request)) + " refused in state " +
                     std::string(ToString(State)));
  return next;
}

bool GameModel::Move(FlowRequest request) {
  // Asks with victory left at its default of true, so Move cannot express a defeat; FinishLevel
  // therefore sets State itself.
  std::optional<GameState> next = AllowedMove(request);
  if (!next) return false;
  State = *next;
  StateChangedEvent.Raise();
  return true;
}

void GameModel::Save() const {
  SaveMeEx::SaveMe(*this);
}

void GameModel::LoadLevel() {
  if (!AllowedMove(FlowRequest::LoadLevel)) return;
  ResetLevelCounters();
  Move(FlowRequest::LoadLevel);
}

void GameModel::StartMenu() {
  if (!AllowedMove(FlowRequest::StartMenu)) return;
  ResetLevelCounters();
  Move(FlowRequest::StartMenu);
}

void GameModel::BeginGame() {
  // Tested before the counters are cleared: a second press during play is refused and must not
  // wipe the running score and coins.
  if (!AllowedMove(FlowRequest::BeginGame)) return;
  ResetLevelCounters();
  Move(FlowRequest::BeginGame);
}

void GameModel::IncreaseLevel() {
  // Stays at the int limit rather than wrapping, and max lifts a negative level to 0. The state is
  // not tested, because Revive also calls this outside a finish.
  Level = std::max(0, IntEx::SaturatingAdd(Level, 1));
  Save();
  LevelChangedEvent.Raise();
}

// With Level 4, Score 120, BestScore 100, LevelMoney 10 and mul 2, a victory gives Level 5,
// BestScore 120 and 20 more Money. An equal score is no record.
void GameModel::FinishLevel(bool victory, int mul) {
  const std::optional<GameState> next = AllowedMove(FlowRequest::FinishLevel, victory);
  if (!next) return;
  if (victory) {
    IncreaseLevel();
    if (Score > BestScore) {
      BestScore = Score;
      HighScoreReachedEvent.Raise();
    }
    LevelMul = mul;
    AddMoney(IntEx::SaturatingMultiply(LevelMoney, mul));
  }
  State = *next;
  StateChangedEvent.Raise();
  Save();
}

void GameModel::StartAdvertisement() {
  Move(FlowRequest::StartAdvertisement);
}

void GameModel::Unlock() {
  Move(FlowRequest::Unlock);
}

void GameModel::Shop() {
  Move(FlowRequest::Shop);
}

void GameModel::SetProgress(float value) {
  // NaN needs its own test because it fails both comparisons in clamp and would pass through.
  Progress = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  ProgressChangedEvent.Raise();
}

void GameModel::SetScore(int value) {
  Score = value;
  ScoreChangedEvent.Raise(value);
}

void GameModel::AddScore(int value) {
  if (State == GameState::Game) Score = IntEx::SaturatingAdd(Score, value);
  ScoreChangedEvent.Raise(value);
}

void GameModel::SetLevelMoney(int value) {
  LevelMoney = value;
  LevelMoneyChangedEvent.Raise(value);
}

void GameModel::AddLevelMoney(int value) {
  LevelMoney = IntEx::SaturatingAdd(LevelMoney, value);
  LevelMoneyChangedEvent.Raise(value);
}

void GameModel::AddMoney(int value) {
  // A negative grant must not leave a balance that the file would load back as 0.
  Money = std::max(0, IntEx::SaturatingAdd(Money, value));
  // Carries the requested amount even when the balance was cut off: with Money 30, a value of -50
  // leaves 0 and raises -50.
  MoneyChangedEvent.Raise(value);
  Save();
}

void GameModel::RemoveMoney(int value) {
  // Negated by a saturating multiply because a plain minus overflows for the lowest int. Removing
  // 80 from 50 leaves 0, so whether the player can pay is for the caller to check.
  Money = std::max(0, IntEx::SaturatingAdd(Money, IntEx::SaturatingMultiply(value, -1)));
  MoneyChangedEvent.Raise(value);
  Save();
}

void GameModel::TransferLevelMoney() {
  if (LevelMoney > 0) {
    // Copied because LevelMoney is zeroed before the events, so that listeners see both totals
    // settled.
    int moved = LevelMoney;
    Money = std::max(0, IntEx::SaturatingAdd(Money, moved));
    LevelMoney = 0;
    LevelMoneyChangedEvent.Raise(0);
    MoneyChangedEvent.Raise(moved);
  }
  Save();
}

void GameModel::SetSoundEnabled(bool value) {
  SoundEnabled = value;
  Save();
}

void GameModel::SetVibrationsEnabled(bool value) {
  VibrationEnabled = value;
  Save();
}

}  // namespace gluebound
