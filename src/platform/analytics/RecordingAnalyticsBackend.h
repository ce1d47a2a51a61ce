#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsBackend.h"

namespace gb {

/// Keeps every event in memory, in order; for tests.
class RecordingAnalyticsBackend : public AnalyticsBackend {
public:
  void Record(const AnalyticsEvent& event) override { events.push_back(event); }

  /// The ids of the recorded design events, in order.
  std::vector<std::string> DesignIds() const {
    std::vector<std::string> ids;
    for (const AnalyticsEvent& e : events)
      if (e.kind == AnalyticsEvent::Kind::Design) ids.push_back(e.id);
    return ids;
  }

  std::vector<AnalyticsEvent> events;
};

}  // namespace gb
