#pragma once

#include "platform/core/Component.h"

namespace gb {
class UiRect;
}  // namespace gb

namespace gluebound {

/// Lets an interface part cover the whole screen in spite of the safe-area and banner insets of
/// its containers: whenever enabled it moves its object under its root canvas, stretches its
/// rectangle over it and has it ignore the canvas' safe area. Registered as
/// "IgnoreSafeAreaAndBanner"; no fields.
class IgnoreSafeAreaAndBanner : public gb::Component {
public:
  /// Anchors (0, 0) to (1, 1), pivot (0.5, 0.5), both offsets zero, the safe area ignored.
  static void StretchOver(gb::UiRect& rect);

  void OnEnable() override;
};

}  // namespace gluebound
