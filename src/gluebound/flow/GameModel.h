#pragma once

#include <optional>

#include "gluebound/flow/GameFlow.h"
#include "gluebound/flow/GameState.h"
#include "gluebound/framework/saves/HyperModel.h"
#include "platform/core/Event.h"

namespace gluebound {

/// The one shared record of progress and of the running level's state. Every change goes through
/// an operation that sets the fields, raises the matching events synchronously and, where the
/// operation touches a persisted field, saves the model at once (SaveMeEx::SaveMe; a failed save
/// is logged and the operation still completes). Views never poll; they subscribe.
/// Registered as "GameModel"; persisted: BestScore, Level, Money, SoundEnabled, VibrationEnabled.
///
/// The state moves only as GameFlow's table allows: an operation the table forbids in the current
/// state changes nothing, raises nothing, saves nothing and logs a warning.
///
/// Counters saturate at the 32-bit limits instead of wrapping, and Money and Level never go
/// below 0, so the value in memory is always one that the save file reads back unchanged.
class GameModel : public HyperModel {
public:
  GameState State = GameState::Unknown;
  float Progress = 0;  ///< progress through the level's stages, 0..1
  int Score = 0;       ///< score of the running level
  int LevelMul = 0;    ///< coin multiplier of the last won level; Reset makes it 1
  int Money = 0;       ///< coin balance, >= 0
  int BestScore = 0;   ///< best Score at the end of a won level
  int Level = 0;       ///< index of the level to play, 0-based; +1 per won or skipped level
  int LevelMoney = 0;  ///< coins collected in the running level
  bool SoundEnabled = true;
  bool VibrationEnabled = true;

  gb::Event<> StateChangedEvent;
  gb::Event<> LevelChangedEvent;
  gb::Event<> ProgressChangedEvent;
  gb::Event<int> ScoreChangedEvent;  ///< SetScore: the new score; AddScore: the amount added
  gb::Event<int> MoneyChangedEvent;  ///< the amount given or moved, not the new balance
  gb::Event<int>
      LevelMoneyChangedEvent;  ///< SetLevelMoney: the new value; AddLevelMoney: the amount; transfer: 0
  gb::Event<> HighScoreReachedEvent;

  /// Defaults of a fresh install; no events, no save. BestScore is not touched.
  void Reset() override;

  /// Score, progress and level coins to 0 (with their events), then the state (with its event).
  void LoadLevel();
  void StartMenu();
  void BeginGame();

  /// Level + 1, save, LevelChangedEvent.
  void IncreaseLevel();
  /// Only in state Game. Victory: IncreaseLevel, best score (HighScoreReachedEvent when beaten),
  /// LevelMul = mul, AddMoney(LevelMoney x mul), state LevelCompleted; defeat: state LevelFailed.
  /// Then StateChangedEvent and a save. LevelMoney keeps its value for the victory screen.
  void FinishLevel(bool victory, int mul);
  void StartAdvertisement();
  void Unlock();
  void Shop();

  /// Clamped to 0..1 (NaN counts as 0); ProgressChangedEvent.
  void SetProgress(float value);
  float GetProgress() const { return Progress; }
  int GetLevel() const { return Level; }

  void SetScore(int value);
  /// Adds only in state Game; ScoreChangedEvent(value) in every state.
  void AddScore(int value);
  void SetLevelMoney(int value);
  /// No save: level coins are not persisted.
  void AddLevelMoney(int value);
  /// MoneyChangedEvent(value), save.
  void AddMoney(int value);
  /// Money = max(0, Money - value); MoneyChangedEvent(value), save.
  void RemoveMoney(int value);
  /// Moves LevelMoney into Money (LevelMoneyChangedEvent(0), then MoneyChangedEvent(amount)) when
  /// there is any; saves in every case.
  void TransferLevelMoney();
  /// Save; no event (settings views re-read the field).
  void SetSoundEnabled(bool value);
  void SetVibrationsEnabled(bool value);

private:
  void ResetLevelCounters();
  /// The state `request` leads to, or none (logged) when the table forbids it here.
  std::optional<GameState> AllowedMove(FlowRequest request, bool victory = true) const;
  /// Moves the state as the table says and raises StateChangedEvent; false when refused.
  bool Move(FlowRequest request);
  void Save() const;
};

}  // namespace gluebound
