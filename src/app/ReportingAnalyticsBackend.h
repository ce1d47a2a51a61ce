#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/analytics/AnalyticsBackend.h"

namespace gluebound {

/// The run's analytics back end: every event goes on to `next` (the JSON Lines file) and is also
/// kept with the frame it was sent in, for the run report. The event is kept before it is passed
/// on, so a file that fails (or a copy of the game that writes no file) still leaves the report
/// complete.
class ReportingAnalyticsBackend : public gb::AnalyticsBackend {
public:
  /// `frame` tells the current frame number; `next` may be null (events are only kept).
  ReportingAnalyticsBackend(std::shared_ptr<gb::AnalyticsBackend> next, std::function<int()> frame);

  void Record(const gb::AnalyticsEvent& event) override;
  void Drain() override {
    if (_next) _next->Drain();
  }
  int failedWrites() const override { return _next ? _next->failedWrites() : 0; }

  /// One object per event, in the shape of the file's lines with "frame" in place of "time".
  nlohmann::json ToJson() const;

private:
  struct Sent {
    int frame;
    gb::AnalyticsEvent event;
  };

  std::shared_ptr<gb::AnalyticsBackend> _next;
  std::function<int()> _frame;
  std::vector<Sent> _sent;
};

}  // namespace gluebound
