#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsBackend.h"

namespace gb {

/// Keeps every event in memory, in order; for tests.
class RecordingAnalyticsBackend : public AnalyticsBackend {
public:
  void Record(const AnalyticsEvent& event) override { events.push_back(event); }

  std::vector<AnalyticsEvent> events;
};

}  // namespace gb
