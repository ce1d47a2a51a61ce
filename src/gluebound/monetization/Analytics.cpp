/*
 * Turns moments of the game into named events for a single analytics provider and keeps a saved
 * record of sessions, level time and once-only flags. Awake has to run before events are reported,
 * because it loads the record and chooses the provider. The reporting methods build a name and a
 * value and pass them to the three forwarding methods, which drop the event when there is no
 * provider. Methods that change the record save it themselves, and several of them depend on
 * whether the event is sent before or after the change.
 */
#include "gluebound/monetization/Analytics.h"

#include <typeinfo>

#include "gluebound/framework/saves/SaveMeEx.h"
#include "gluebound/monetization/AnalyticsModel.h"
#include "gluebound/monetization/AnalyticsProviderBase.h"
#include "gluebound/monetization/DevelopmentSwitch.h"
#include "gluebound/monetization/GaAnalyticsProvider.h"
#include "gluebound/monetization/LocalClock.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<Analytics>("Analytics")
                            .Field("Debug", &Analytics::Debug)
                            .Field("Model", &Analytics::Model)
                            .Field("ProviderBase", &Analytics::ProviderBase)
                            .Field("DebugProviderBase", &Analytics::DebugProviderBase);

// The base class itself is the debug provider, which only writes log lines.
bool OnlyLogs(const AnalyticsProviderBase* provider) {
  // Compares the exact dynamic type: a subclass does not count as the log-only provider. Null
  // gives false, so in Awake a missing provider is reported as an error instead of being replaced.
  return provider && typeid(*provider) == typeid(AnalyticsProviderBase);
}

// Levels(3, "Failed") gives "Levels:3:Failed".
std::string Levels(int level, const char* what) {
  return "Levels:" + std::to_string(level) + ":" + what;
}

}  // namespace

// Other methods reach the record through here, so it exists even before Awake. The fallback is
// owned by `_ownModel` while Model only points to it; once Model is set the warning does not come
// again.
AnalyticsModel& Analytics::Record() {
  if (!Model) {
    gb::Log::Warning("Analytics: no Model set in the scene; keeping the record in a model of its own");
    _ownModel = std::make_unique<AnalyticsModel>();
    _ownModel->SetName("AnalyticsModel");
    _ownModel->Reset();
    Model = _ownModel.get();
  }
  return *Model;
}

void Analytics::Awake() {
  AnalyticsModel& record = Record();
  // Loading resets the model first, so it must come before anything reads or changes the record,
  // above all the launch flag tested at the end of this method.
  SaveMeEx::LoadMe(record);

  Debug = DevelopmentSwitch(engine().platform(), Debug, "Analytics.Debug");
  _provider = Debug ? DebugProviderBase : ProviderBase;
  // Events of a shipped game must reach the analytics SDK, not only a log nobody reads.
  if (!engine().platform().developmentBuild() && OnlyLogs(_provider.Get())) {
    gb::Log::Warning(
        "Analytics.ProviderBase is the debug provider, which a release build does not use; "
        "using the analytics SDK");
    _provider = gameObject().AddComponent<GaAnalyticsProvider>();
  }
  if (AnalyticsProviderBase* p = _provider.Get()) {
    gb::Log::Info("analytics provider: " + p->TypeName());
    // Initialized before the launch event below, the first one this method sends.
    p->Initialize();
  } else {
    gb::Log::Error(std::string("analytics provider: none (") +
                   (Debug ? "DebugProviderBase" : "ProviderBase") + " is not set); events are dropped");
  }

  // Sent once per saved record. A debug run leaves the flag unset, so the first run without Debug
  // still reports the launch.
  if (!Debug && !record.GameLauched) {
    DesignEvent("GameLaunched");
    record.GameLauched = true;
    record.GameLauchedTime = LocalClock::NowTicks();
    Save();
  }
}

// NumSessions grows only at quit, so every return of the focus within one run reports Started
// under the same number. At kMaxSessions the reports stop and the record is left alone.
void Analytics::OnApplicationFocus(bool focused) {
  AnalyticsModel& record = Record();
  if (!focused || record.NumSessions >= kMaxSessions) return;
  double offline = record.OfflineTimeMinutes();
  record.SessionStartTime = LocalClock::NowTicks();
  Save();
  DesignEvent("Session:" + std::to_string(record.NumSessions) + ":Started", static_cast<float>(offline));
}

void Analytics::OnApplicationQuit() {
  AnalyticsModel& record = Record();
  if (record.NumSessions >= kMaxSessions) return;
  // Sent before the number goes up, so it pairs with its start: "Session:0:Started" is followed by
  // "Session:0:Played", and the next run uses 1.
  DesignEvent("Session:" + std::to_string(record.NumSessions) + ":Played",
              static_cast<float>(record.SessionLength()));
  record.NumSessions += 1;
  record.LastOnlineTime = LocalClock::NowTicks();
  Save();
}

void Analytics::Save() {
  // The result is not needed: SaveMe logs a failure, and the record in memory stays valid for the
  // next save.
  SaveMeEx::SaveMe(Record());
}

double Analytics::SecondsSinceLevelStart() const {
  // A failure or completion reported without a start in this run (none in the game's flow) adds
  // no time, rather than the seconds since the year 1.
  return _levelStartedThisRun ? LocalClock::SecondsBetween(currentLevelStartTime, LocalClock::NowTicks())
                              : 0.0;
}

// --- forwarding -------------------------------------------------------------------------------

void Analytics::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
  if (AnalyticsProviderBase* p = _provider.Get()) p->ProgressionEvent(status, progression01);
}

void Analytics::DesignEvent(const std::string& eventName) {
  if (AnalyticsProviderBase* p = _provider.Get()) p->DesignEvent(eventName);
}

void Analytics::DesignEvent(const std::string& eventName, float eventValue) {
  if (AnalyticsProviderBase* p = _provider.Get()) p->DesignEvent(eventName, eventValue);
}

void Analytics::ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency,
                              const std::string& type, const std::string& id) {
  if (AnalyticsProviderBase* p = _provider.Get()) p->ResourceEvent(flowType, amount, currency, type, id);
}

// --- levels -----------------------------------------------------------------------------------

void Analytics::LevelStarted(int level) {
  AnalyticsModel& record = Record();
  ProgressionEvent(ProgressionStatus::Start, "Level " + std::to_string(level));
  // Restarted on every attempt, unlike the start time in the record, which belongs to the first
  // attempt at the level.
  currentLevelStartTime = LocalClock::NowTicks();
  _levelStartedThisRun = true;
  // A retry ends here. The flag stays set through failures and is cleared by LevelCompleted, so
  // "Started" is sent once per level and the playtime of failed attempts is not reset.
  if (record.CurrentLevelStarted) return;
  double sinceLaunch = record.TotalGameplayTimeSinceFirstLaunch();
  record.CurrentLevelStarted = true;
  record.CurrentLevelStartTime = currentLevelStartTime;
  record.CurrentLevelTotalPlaytime = 0;
  Save();
  DesignEvent(Levels(level, "Started"), static_cast<float>(sinceLaunch));
}

void Analytics::LevelFailed(int level) {
  // Failed attempts add up: failures after 40 and 30 seconds leave 70 in the record, and a
  // completion 50 seconds into the third attempt reports 120.
  Record().CurrentLevelTotalPlaytime += SecondsSinceLevelStart();
  Save();
  ProgressionEvent(ProgressionStatus::Fail, "Level " + std::to_string(level));
  DesignEvent(Levels(level, "Failed"));
}

void Analytics::LevelCompleted(int level) {
  AnalyticsModel& record = Record();
  ProgressionEvent(ProgressionStatus::Complete, "Level " + std::to_string(level));
  // Must be sent before the playtime is set back to 0 below.
  DesignEvent(Levels(level, "Completed"),
              static_cast<float>(record.CurrentLevelTotalPlaytime + SecondsSinceLevelStart()));
  record.CurrentLevelStarted = false;
  record.CurrentLevelTotalPlaytime = 0;
  Save();
}

// The three Rv reports send a progression event only. They touch neither the record nor the level
// clock, so a normal level's playtime is unaffected.
void Analytics::LevelStartedRv(int level) {
  ProgressionEvent(ProgressionStatus::Start, "Rv Level " + std::to_string(level));
}

void Analytics::LevelCompletedRv(int level) {
  ProgressionEvent(ProgressionStatus::Complete, "Rv Level " + std::to_string(level));
}

void Analytics::LevelFailedRv(int level) {
  ProgressionEvent(ProgressionStatus::Fail, "Rv Level " + std::to_string(level));
}

// --- ads, bonus, tutorial, money ----------------------------------------------------------------

void Analytics::RewardedSuggested(const std::string& name, int level) {
  // The level travels as the value and not in the name, so one offer keeps one event name at every
  // level.
  DesignEvent("Rewarded:" + name + ":Suggested", static_cast<float>(level));
}

void Analytics::RewardedTriggered(const std::string& name, int level) {
  DesignEvent("Rewarded:" + name + ":Triggered", static_cast<float>(level));
}

void Analytics::InterstitialShowSucceeded(int level) {
  DesignEvent("Interstitials:ShowSucceeded", static_cast<float>(level));
}

void Analytics::FirstTakenRewardedEver(const std::string& name, int level) {
  AnalyticsModel& record = Record();
  // This flag is saved and holds across runs; the one in FirstTakenRewardedSession lives in memory
  // and holds for this object only.
  if (record.FirstTakenRewardedEver) return;
  DesignEvent("Rewarded:FirstWatched:" + name, static_cast<float>(level));
  record.FirstTakenRewardedEver = true;
  Save();
}

void Analytics::FirstTakenRewardedSession(const std::string& name, int level) {
  if (rewardedWatchedThisSession) return;
  rewardedWatchedThisSession = true;
  DesignEvent("Rewarded:FirstWatchedSession:" + name, static_cast<float>(level));
}

// The first video ever sends both events; the first one of a later run sends only the session
// event.
void Analytics::RewardedVideoShown(const std::string& name, int level) {
  FirstTakenRewardedEver(name, level);
  FirstTakenRewardedSession(name, level);
}

void Analytics::BonusLevelStarted(const std::string& name, int level) {
  DesignEvent("Bonus:" + name + ":Started", static_cast<float>(level));
}

void Analytics::TutorialStepStarted(int step) {
  DesignEvent("Tutorial:" + std::to_string(step) + ":Started",
              static_cast<float>(Record().TotalGameplayTimeSinceFirstLaunch()));
}

void Analytics::TutorialStepFailed(int step) {
  DesignEvent("Tutorial:" + std::to_string(step) + ":Failed");
}

void Analytics::TutorialStepCompleted(int step) {
  DesignEvent("Tutorial:" + std::to_string(step) + ":Completed",
              static_cast<float>(Record().TotalGameplayTimeSinceFirstLaunch()));
}

void Analytics::AddMoney(int amount, const std::string& currency, const std::string& type,
                         const std::string& id) {
  // Zero and negative amounts send nothing. The direction is in the flow type, so spending 50 is a
  // Sink of 50, not of -50.
  if (amount > 0) ResourceEvent(ResourceFlowType::Source, amount, currency, type, id);
}

void Analytics::SpendMoney(int amount, const std::string& currency, const std::string& type,
                           const std::string& id) {
  if (amount > 0) ResourceEvent(ResourceFlowType::Sink, amount, currency, type, id);
}

}  // namespace gluebound
