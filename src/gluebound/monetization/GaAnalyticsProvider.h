#pragma once

#include "gluebound/monetization/AnalyticsProviderBase.h"

namespace gluebound {

/// The analytics provider backed by the analytics SDK (gb::AnalyticsService): each event is passed
/// on unchanged; nothing comes back. Registered as "GaAnalyticsProvider".
class GaAnalyticsProvider : public AnalyticsProviderBase {
public:
  void Initialize() override;
  void ProgressionEvent(ProgressionStatus status, const std::string& progression01) override;
  void DesignEvent(const std::string& eventName) override;
  void DesignEvent(const std::string& eventName, float eventValue) override;
  void ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency, const std::string& type,
                     const std::string& id) override;
};

}  // namespace gluebound
