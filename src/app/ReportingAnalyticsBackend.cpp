/*
 * Keeps each analytics event with its frame number, forwards it, and later renders the kept events
 * as JSON for the run report.
 */
#include "app/ReportingAnalyticsBackend.h"

#include "platform/analytics/JsonLinesAnalyticsBackend.h"

namespace gluebound {

ReportingAnalyticsBackend::ReportingAnalyticsBackend(std::shared_ptr<gb::AnalyticsBackend> next,
                                                     std::function<int()> frame)
    : _next(std::move(next)), _frame(std::move(frame)) {}

void ReportingAnalyticsBackend::Record(const gb::AnalyticsEvent& event) {
  // Without a frame callback the event is noted under frame 0.
  _sent.push_back({_frame ? _frame() : 0, event});
  if (_next) _next->Record(event);
}

nlohmann::json ReportingAnalyticsBackend::ToJson() const {
  // Built anew on each call from the kept events, in the order they were sent.
  nlohmann::json events = nlohmann::json::array();
  for (const Sent& s : _sent) {
    // The file's own line format, so that the report and analytics.jsonl read alike.
    nlohmann::json line = nlohmann::json::parse(gb::JsonLinesAnalyticsBackend::Line(s.event, 0));
    line.erase("time");
    line["frame"] = s.frame;
    events.push_back(std::move(line));
  }
  return events;
}

}  // namespace gluebound
