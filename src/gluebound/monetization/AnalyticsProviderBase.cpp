#include "gluebound/monetization/AnalyticsProviderBase.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<AnalyticsProviderBase>("AnalyticsProviderBase");

// The shortest text that reads back as the same float: 6 as "6", 0.1f as "0.1".
std::string FloatText(float value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

void Line(const std::string& text) { gb::Log::Info("<color=#3399ff><b>" + text + "</color>"); }

}  // namespace

void AnalyticsProviderBase::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
  Line("[Analytics Progression]: </b>" + std::string(ToString(status)) + ", Progression: " + progression01);
}

void AnalyticsProviderBase::DesignEvent(const std::string& eventName) {
  Line("[Analytics Design]: </b>" + eventName);
}

void AnalyticsProviderBase::DesignEvent(const std::string& eventName, float eventValue) {
  Line("[Analytics Design]: </b>" + eventName + ", Value: " + FloatText(eventValue));
}

void AnalyticsProviderBase::ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency,
                                          const std::string& type, const std::string& id) {
  Line("[Analytics Resource]: </b>Type " + std::string(ToString(flowType)) + ", Currency: " + currency +
       ", Amount: " + std::to_string(amount) + ", Type: " + type + ", Id: " + id);
}

}  // namespace gluebound
