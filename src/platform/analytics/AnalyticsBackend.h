#pragma once

#include "platform/analytics/AnalyticsEvent.h"

namespace gb {

/// Where the analytics SDK sends its events: a file (JsonLinesAnalyticsBackend) or a recording
/// for tests. Called on the main thread; an exception thrown here is caught by the SDK.
class AnalyticsBackend {
public:
  virtual ~AnalyticsBackend() = default;
  virtual void Record(const AnalyticsEvent& event) = 0;
  /// Returns once every event recorded so far is where it goes (quit, focus loss).
  virtual void Drain() {}
  /// Events that were recorded but lost on their way (a write that failed); main thread.
  virtual int failedWrites() const { return 0; }
};

}  // namespace gb
