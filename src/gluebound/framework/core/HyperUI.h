#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// A container of views (registered as "HyperUI").
class HyperUI : public gb::Component {
public:
  /// `Hide()` on every `HyperView` on this object and below it whose object is active; views under
  /// an inactive object are left as they are.
  void HideAllViews();
};

}  // namespace gluebound
