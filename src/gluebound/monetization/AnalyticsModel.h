#pragma once

#include <cstdint>

#include "gluebound/framework/saves/HyperModel.h"

namespace gluebound {

/// The persisted session and level-timing record of analytics (every field is saved). Date-times
/// are LocalClock ticks: 100 ns since 0001-01-01 local time. Registered as "AnalyticsModel".
class AnalyticsModel : public HyperModel {
public:
  bool GameLauched = false;                ///< the first-launch event has been sent
  std::int64_t GameLauchedTime = 0;        ///< ticks of the first launch
  std::int32_t NumSessions = 0;            ///< sessions ended so far
  std::int64_t LastOnlineTime = 0;         ///< ticks of the last session end; 0 = never
  std::int64_t SessionStartTime = -1;      ///< ticks of the current session start; -1 = none yet
  bool CurrentLevelStarted = false;        ///< a level was started and not completed since
  std::int64_t CurrentLevelStartTime = 0;  ///< ticks of that level's first start
  double CurrentLevelTotalPlaytime = 0;    ///< seconds played in that level's failed attempts
  bool FirstTakenRewardedEver = false;     ///< the first-ever rewarded event has been sent

  void Reset() override;

  // Measured against LocalClock now; negative when the clock was set back, and sent so. A saved
  // time that is no date (LocalClock::IsDate) counts as unknown and gives 0.

  /// Minutes since the last session ended; 0 when none has.
  double OfflineTimeMinutes() const;
  /// Seconds since the current session started; 0 when none is recorded.
  double SessionLength() const;
  /// Seconds of wall time since the first launch; 0 when its time is unknown.
  double TotalGameplayTimeSinceFirstLaunch() const;
};

}  // namespace gluebound
