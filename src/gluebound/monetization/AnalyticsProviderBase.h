#pragma once

#include <string>

#include "gluebound/monetization/ProgressionStatus.h"
#include "gluebound/monetization/ResourceFlowType.h"
#include "platform/core/Component.h"

namespace gluebound {

/// Where Analytics sends its events. This base class is the debug provider: each event becomes one
/// line of the engine log, coloured with rich-text tags. Registered as "AnalyticsProviderBase".
class AnalyticsProviderBase : public gb::Component {
public:
  /// Called once by Analytics at its creation. Base: nothing.
  virtual void Initialize() {}
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01);
  virtual void DesignEvent(const std::string& eventName);
  virtual void DesignEvent(const std::string& eventName, float eventValue);
  virtual void ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency,
                             const std::string& type, const std::string& id);
};

}  // namespace gluebound
