#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gluebound/monetization/ProgressionStatus.h"
#include "gluebound/monetization/ResourceFlowType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gluebound {

class AnalyticsModel;
class AnalyticsProviderBase;

/// The analytics facade every part of the game reports through: it composes the event ids, keeps
/// the persisted session and level-timing record (Model) and forwards each event to one provider.
/// One per run, in the boot scene. Registered as "Analytics" with the scene fields Debug, Model,
/// ProviderBase and DebugProviderBase.
///
/// Fire and forget: no operation fails or blocks the game. Without a provider events are dropped;
/// without a Model the record is kept in a model of its own, saved as "AnalyticsModel".
/// Date-times are LocalClock ticks. Main thread only.
class Analytics : public gb::Component {
public:
  /// Use DebugProviderBase (only logs) and send no first-launch event. Scene data; always off in
  /// release builds.
  bool Debug = false;
  /// The persisted record; loaded at creation, saved after each change. Scene data.
  AnalyticsModel* Model = nullptr;
  /// Where events go (a GaAnalyticsProvider). Scene data; a release build replaces the debug
  /// provider here with a GaAnalyticsProvider of its own.
  gb::Ref<AnalyticsProviderBase> ProviderBase;
  /// The debug provider, used with Debug. Scene data.
  gb::Ref<AnalyticsProviderBase> DebugProviderBase;

  // Forwarded unchanged to the current provider.
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01);
  virtual void DesignEvent(const std::string& eventName);
  virtual void DesignEvent(const std::string& eventName, float eventValue);
  virtual void ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency,
                             const std::string& type, const std::string& id);

  /// Progression start "Level L"; the first start since the level's last completion also opens
  /// its timing record with the design event "Levels:L:Started" (value: seconds since the first
  /// launch).
  void LevelStarted(int level);
  /// Adds the attempt's play time to the record; progression fail and "Levels:L:Failed".
  void LevelFailed(int level);
  /// Progression complete and "Levels:L:Completed" with the play time of every attempt; closes
  /// the record.
  void LevelCompleted(int level);
  /// Rescue stages: progression events "Rv Level L" only.
  void LevelStartedRv(int level);
  void LevelCompletedRv(int level);
  void LevelFailedRv(int level);

  void RewardedSuggested(const std::string& name, int level);
  void RewardedTriggered(const std::string& name, int level);
  void InterstitialShowSucceeded(int level);
  void FirstTakenRewardedEver(const std::string& name, int level);
  void FirstTakenRewardedSession(const std::string& name, int level);
  void RewardedVideoShown(const std::string& name, int level);
  void BonusLevelStarted(const std::string& name, int level);
  void TutorialStepStarted(int step);
  void TutorialStepFailed(int step);
  void TutorialStepCompleted(int step);
  /// Only for `amount` > 0.
  void AddMoney(int amount, const std::string& currency, const std::string& type, const std::string& id);
  void SpendMoney(int amount, const std::string& currency, const std::string& type, const std::string& id);

  /// The provider events go to; null when none is set.
  AnalyticsProviderBase* provider() const { return _provider.Get(); }

  /// Loads Model, picks and initialises the provider (logged: "analytics provider: ..."), then
  /// the first-launch event "GameLaunched" unless Debug or already sent.
  void Awake() override;
  /// On gaining focus (launch, return to the foreground, after a full-screen ad): "Session:N:Started"
  /// with the minutes offline, for the first 100 sessions.
  void OnApplicationFocus(bool focused) override;
  /// "Session:N:Played" with the session's seconds; counts the session.
  void OnApplicationQuit() override;

private:
  static constexpr std::int32_t kMaxSessions = 100;

  /// Model, or a model of our own when the scene set none (also before Awake).
  AnalyticsModel& Record();
  void Save();
  /// Seconds since the latest level start of this run; 0 when no level started in this run.
  double SecondsSinceLevelStart() const;

  gb::Ref<AnalyticsProviderBase> _provider;
  std::unique_ptr<AnalyticsModel> _ownModel;
  std::int64_t currentLevelStartTime = 0;  // ticks of the latest level start of this run
  bool _levelStartedThisRun = false;
  bool rewardedWatchedThisSession = false;
};

}  // namespace gluebound
