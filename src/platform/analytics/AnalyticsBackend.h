#pragma once

#include "platform/analytics/AnalyticsEvent.h"

namespace gb {

/// Where the analytics SDK sends its events: a file (JsonLinesAnalyticsBackend) or a recording
/// for tests. Called on the main thread; an exception thrown here is caught by the SDK.
class AnalyticsBackend {
public:
  virtual ~AnalyticsBackend() = default;
  virtual void Record(const AnalyticsEvent& event) = 0;
};

}  // namespace gb
