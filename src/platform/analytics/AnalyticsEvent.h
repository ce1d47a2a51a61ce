#pragma once

#include <optional>
#include <string>

namespace gb {

/// The analytics SDK's progression statuses.
enum class AnalyticsStatus { Start, Complete, Fail };

/// The analytics SDK's resource flows: currency gained or spent.
enum class AnalyticsFlow { Source, Sink };

/// One analytics event as the SDK records it. Fields that do not belong to the event's kind keep
/// their defaults.
struct AnalyticsEvent {
  enum class Kind { Progression, Design, Resource };
  Kind kind = Kind::Design;
  /// Progression: the progression string ("Level 3"); design: the event id ("Levels:3:Started").
  std::string id;
  AnalyticsStatus status = AnalyticsStatus::Start;  ///< progression
  std::optional<float> value;                       ///< design; none for an event without a value
  AnalyticsFlow flow = AnalyticsFlow::Source;       ///< resource
  std::string currency;                             ///< resource
  float amount = 0;                                 ///< resource
  std::string itemType;                             ///< resource
  std::string itemId;                               ///< resource

  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;

  static AnalyticsEvent Progression(AnalyticsStatus status, std::string progression) {
    AnalyticsEvent e;
    e.kind = Kind::Progression;
    e.status = status;
    e.id = std::move(progression);
    return e;
  }
  static AnalyticsEvent Design(std::string eventId, std::optional<float> eventValue = std::nullopt) {
    AnalyticsEvent e;
    e.id = std::move(eventId);
    e.value = eventValue;
    return e;
  }
  static AnalyticsEvent Resource(AnalyticsFlow flow, std::string currency, float amount, std::string itemType,
                                 std::string itemId) {
    AnalyticsEvent e;
    e.kind = Kind::Resource;
    e.flow = flow;
    e.currency = std::move(currency);
    e.amount = amount;
    e.itemType = std::move(itemType);
    e.itemId = std::move(itemId);
    return e;
  }
};

}  // namespace gb
