#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// A container of views (registered as "HyperUI").
class HyperUI : public gb::Component {
public:
  /// `Hide()` on every `HyperView` on this object and below it, hidden or not.
  void HideAllViews();
};

}  // namespace gluebound
