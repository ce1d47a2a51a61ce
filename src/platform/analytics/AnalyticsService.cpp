/*
 * Turns each kind of analytics call into an AnalyticsEvent and passes it through Send, the one
 * gate to the back end. Send drops events until Initialize has run, and keeps exceptions from
 * Record away from the caller.
 */
#include "platform/analytics/AnalyticsService.h"

#include <exception>
#include <string>

#include "platform/analytics/JsonLinesAnalyticsBackend.h"
#include "platform/core/Log.h"
#include "platform/files/DataDirectory.h"

namespace gb {

void AnalyticsService::Initialize() {
  if (_initialized) return;
  _initialized = true;
  // Tests the flag, not the pointer, so a null set on purpose is not replaced by the file.
  if (!_hasBackend)
    _backend = std::make_shared<JsonLinesAnalyticsBackend>(_dataDirectory.File(kFileName), &_dataDirectory.fileOps());
}

void AnalyticsService::SetBackend(std::shared_ptr<AnalyticsBackend> backend) {
  _backend = std::move(backend);
  _hasBackend = true;
}

void AnalyticsService::ProgressionEvent(AnalyticsStatus status, std::string_view progression) {
  Send(AnalyticsEvent::Progression(status, std::string(progression)));
}

void AnalyticsService::DesignEvent(std::string_view eventId) { Send(AnalyticsEvent::Design(std::string(eventId))); }

void AnalyticsService::DesignEvent(std::string_view eventId, float value) {
  Send(AnalyticsEvent::Design(std::string(eventId), value));
}

void AnalyticsService::ResourceEvent(AnalyticsFlow flow, std::string_view currency, float amount,
                                     std::string_view itemType, std::string_view itemId) {
  Send(AnalyticsEvent::Resource(flow, std::string(currency), amount, std::string(itemType), std::string(itemId)));
}

void AnalyticsService::Send(const AnalyticsEvent& event) {
  // Comes before the back end check, so even a back end set early receives nothing until
  // Initialize.
  if (!_initialized) {
    if (!_droppedLogged) Log::Warning("Analytics: event \"" + event.id + "\" sent before Initialize was dropped");
    _droppedLogged = true;
    return;
  }
  if (!_backend) return;
  try {
    _backend->Record(event);
  } catch (const std::exception& e) {
    // Both handlers share one flag that is not reset here, so a back end failing at each event
    // logs a single warning.
    if (!_failureLogged) Log::Warning(std::string("Analytics: recording an event failed: ") + e.what());
    _failureLogged = true;
  } catch (...) {
    if (!_failureLogged) Log::Warning("Analytics: recording an event failed");
    _failureLogged = true;
  }
}

void AnalyticsService::Drain() {
  if (_backend) _backend->Drain();
}

}  // namespace gb
