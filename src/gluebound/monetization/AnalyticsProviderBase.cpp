/*
 * Writes each analytics event as one log line. The event methods build the text, with enum values
 * spelled by ToString and floats by FloatText, and Line adds the colour and sends it to the log.
 * No state is kept between events.
 */
#include "gluebound/monetization/AnalyticsProviderBase.h"

#include "gluebound/framework/saves/SaveFormat.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<AnalyticsProviderBase>("AnalyticsProviderBase");

// Numbers as the save files write them (100000, 0.0001, 1E-05): one number text for the game.
std::string FloatText(float value) {
  std::string text;
  // Uses the save format's writer because std::to_string would give a fixed six decimals, turning
  // 1E-05 into 0.000010.
  SaveFormat::AppendFloat(text, value);
  return text;
}

// Opens a bold tag without closing it: each caller's text must close it after the bracketed label,
// so that only the label is bold.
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
