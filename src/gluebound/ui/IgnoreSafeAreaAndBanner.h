#pragma once

#include "gluebound/ui/LayoutRect.h"
#include "platform/core/Component.h"

namespace gluebound {

/// Lets an interface part cover the whole screen in spite of the safe-area and banner insets of
/// its containers: whenever enabled it moves its object under the root of its hierarchy (the
/// canvas) and stretches its rectangle over it. Registered as "IgnoreSafeAreaAndBanner"; `rect`
/// is run-time state.
class IgnoreSafeAreaAndBanner : public gb::Component {
public:
  LayoutRect rect;

  /// Anchors (0, 0) to (1, 1), pivot (0.5, 0.5), both offsets zero.
  static void StretchOver(LayoutRect& rect);

  void OnEnable() override;
};

}  // namespace gluebound
