#pragma once

#include "gluebound/framework/core/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

class Analytics;
class GameModel;

/// Turns the game model's state changes into level events: state Game -> LevelStarted(Level),
/// LevelCompleted -> LevelCompleted(Level - 1) (the model is already one ahead after a win),
/// LevelFailed -> LevelFailed(Level). A single-instance component of the application core;
/// registered as "HyperAnalytics" with the scene fields Debug and Analytics. Also holds the
/// rewarded reasons every offer reports with.
class HyperAnalytics : public Singleton<HyperAnalytics> {
public:
  static constexpr const char* EXTRA_TAPE_WIDTH = "Double Tape Width";
  static constexpr const char* REWARDED_UNLOCK = "Unlock:";
  static constexpr const char* EXTRA_COINS = "Extra Coins";
  static constexpr const char* RV_STAGE = "Rv Stage";
  static constexpr const char* REVIVE = "Revive";
  static constexpr const char* SHOP_GUN = "Shop Gun";
  static constexpr const char* SHOP_RANDOM_TAPE = "Shop Random Tape";

  /// Report no level events at all. Scene data; always off in release builds.
  bool Debug = false;
  /// The game controller's model (`GameModelSource`), found at creation.
  GameModel* gameModel = nullptr;
  /// The facade to report to; found in the loaded scenes when the scene sets none.
  gb::Ref<gluebound::Analytics> Analytics;

  /// Unless Debug: finds the game model and subscribes to its StateChangedEvent.
  void Awake() override;
  /// Looks for the game model again when none was there at creation.
  void Start() override;
  void OnDestroy() override;

private:
  void Subscribe();
  void OnStateChanged();

  gb::Ref<GameModel> _subscribedTo;
  gb::ScopedSubscription<> _subscription;
};

}  // namespace gluebound
