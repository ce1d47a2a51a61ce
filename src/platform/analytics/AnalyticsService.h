#pragma once

#include <memory>
#include <string_view>

#include "platform/analytics/AnalyticsBackend.h"
#include "platform/analytics/AnalyticsEvent.h"

namespace gb {

class DataDirectory;

/// The analytics SDK: progression, design and resource events, fire and forget. On the desktop
/// the events go to a back end: by default `analytics.jsonl` in the data directory
/// (JsonLinesAnalyticsBackend), in tests a RecordingAnalyticsBackend.
///
/// Events sent before `Initialize` are dropped (with one warning), as the SDK would. Nothing here
/// throws into the game: a back end's failure is logged once and the event is lost. One per
/// platform, main thread only.
class AnalyticsService {
public:
  /// The default back end writes into `dataDirectory`, which must outlive the service.
  explicit AnalyticsService(const DataDirectory& dataDirectory) : _dataDirectory(dataDirectory) {}

  /// Starts the SDK. Without a back end set, opens the JSON Lines file in the data directory as it
  /// is at this call. A second call does nothing.
  void Initialize();
  bool initialized() const { return _initialized; }

  /// Replaces the back end (before or after `Initialize`); null drops every event.
  void SetBackend(std::shared_ptr<AnalyticsBackend> backend);
  /// Back to the default back end, the JSON Lines file opened by `Initialize` (before it only).
  void UseFileBackend() {
    _backend.reset();
    _hasBackend = false;
  }
  const std::shared_ptr<AnalyticsBackend>& backend() const { return _backend; }
  /// Returns once every event sent is where the back end puts it (quit, focus loss).
  void Drain();
  /// Events the back end lost on their way (a write that failed).
  int failedWrites() const { return _backend ? _backend->failedWrites() : 0; }

  void ProgressionEvent(AnalyticsStatus status, std::string_view progression);
  void DesignEvent(std::string_view eventId);
  void DesignEvent(std::string_view eventId, float value);
  void ResourceEvent(AnalyticsFlow flow, std::string_view currency, float amount, std::string_view itemType,
                     std::string_view itemId);

  /// The file the default back end writes.
  static constexpr const char* kFileName = "analytics.jsonl";

private:
  void Send(const AnalyticsEvent& event);

  const DataDirectory& _dataDirectory;
  std::shared_ptr<AnalyticsBackend> _backend;
  bool _initialized = false;
  bool _hasBackend = false;  // SetBackend was called (with a back end or with null)
  bool _droppedLogged = false;
  bool _failureLogged = false;
};

}  // namespace gb
