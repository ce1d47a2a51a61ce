/*
 * Hands each analytics event to the platform's analytics service, translating the game's own enums
 * into the SDK's on the way. The service is fetched through the engine at each call, so the
 * provider holds no pointer to it.
 */
#include "gluebound/monetization/GaAnalyticsProvider.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<GaAnalyticsProvider>("GaAnalyticsProvider").Base<AnalyticsProviderBase>();

gb::AnalyticsStatus SdkStatus(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Complete: return gb::AnalyticsStatus::Complete;
    case ProgressionStatus::Fail: return gb::AnalyticsStatus::Fail;
    // Start shares the return after the switch, which also catches a value outside the enum.
    // Leaving out a default label lets the compiler warn when a new status is not handled.
    case ProgressionStatus::Start: break;
  }
  return gb::AnalyticsStatus::Start;
}

}  // namespace

void GaAnalyticsProvider::Initialize() { engine().platform().analytics().Initialize(); }

void GaAnalyticsProvider::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
  engine().platform().analytics().ProgressionEvent(SdkStatus(status), progression01);
}

void GaAnalyticsProvider::DesignEvent(const std::string& eventName) {
  engine().platform().analytics().DesignEvent(eventName);
}

void GaAnalyticsProvider::DesignEvent(const std::string& eventName, float eventValue) {
  engine().platform().analytics().DesignEvent(eventName, eventValue);
}

void GaAnalyticsProvider::ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency,
                                        const std::string& type, const std::string& id) {
  // The service takes the currency before the amount, unlike this method. As a float, the amount
  // is exact up to 16,777,216; larger ones may be rounded.
  engine().platform().analytics().ResourceEvent(
      flowType == ResourceFlowType::Sink ? gb::AnalyticsFlow::Sink : gb::AnalyticsFlow::Source, currency,
      static_cast<float>(amount), type, id);
}

}  // namespace gluebound
