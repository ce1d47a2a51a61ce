/*
 * Registers the persisted analytics record and derives three elapsed times from it. Each of them
 * takes a stored LocalClock stamp, checks it with IsDate and measures it against the clock at the
 * moment of the call, so a missing or damaged stamp gives 0 instead of a span of centuries.
 * Results are not cached, so two calls in a row may differ slightly.
 */
#include "gluebound/monetization/AnalyticsModel.h"

#include "gluebound/monetization/LocalClock.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered =
    gb::RegisterType<AnalyticsModel>("AnalyticsModel")
        .Base<HyperModel>()
        .Field("GameLauched", &AnalyticsModel::GameLauched, gb::kPersisted)
        .Field("GameLauchedTime", &AnalyticsModel::GameLauchedTime, gb::kPersisted)
        .Field("NumSessions", &AnalyticsModel::NumSessions, 0, 2147483647.0, gb::kPersisted)
        .Field("LastOnlineTime", &AnalyticsModel::LastOnlineTime, gb::kPersisted)
        .Field("SessionStartTime", &AnalyticsModel::SessionStartTime, gb::kPersisted)
        .Field("CurrentLevelStarted", &AnalyticsModel::CurrentLevelStarted, gb::kPersisted)
        .Field("CurrentLevelStartTime", &AnalyticsModel::CurrentLevelStartTime, gb::kPersisted)
        // The local clock may be set back during an attempt, so play time may be negative; it is sent as
        // computed and must load back as saved.
        .Field("CurrentLevelTotalPlaytime", &AnalyticsModel::CurrentLevelTotalPlaytime, gb::kPersisted)
        .Field("FirstTakenRewardedEver", &AnalyticsModel::FirstTakenRewardedEver, gb::kPersisted);

}  // namespace

// Repeats the in-class defaults, so a field added to the model needs a line here too.
// SessionStartTime goes to -1 and the other stamps to 0; IsDate rejects both.
void AnalyticsModel::Reset() {
  GameLauched = false;
  GameLauchedTime = 0;
  NumSessions = 0;
  LastOnlineTime = 0;
  SessionStartTime = -1;
  CurrentLevelStarted = false;
  CurrentLevelStartTime = 0;
  CurrentLevelTotalPlaytime = 0;
  FirstTakenRewardedEver = false;
}

double AnalyticsModel::OfflineTimeMinutes() const {
  if (!LocalClock::IsDate(LastOnlineTime)) return 0;
  // For example, 900,000,000 ticks are 90 s and give 1.5 minutes.
  return LocalClock::SecondsBetween(LastOnlineTime, LocalClock::NowTicks()) / 60.0;
}

double AnalyticsModel::SessionLength() const {
  if (!LocalClock::IsDate(SessionStartTime)) return 0;
  return LocalClock::SecondsBetween(SessionStartTime, LocalClock::NowTicks());
}

double AnalyticsModel::TotalGameplayTimeSinceFirstLaunch() const {
  if (!LocalClock::IsDate(GameLauchedTime)) return 0;
  return LocalClock::SecondsBetween(GameLauchedTime, LocalClock::NowTicks());
}

}  // namespace gluebound
