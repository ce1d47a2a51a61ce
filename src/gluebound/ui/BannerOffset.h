#pragma once

#include "gluebound/ui/LayoutRect.h"
#include "gluebound/ui/ScreenArea.h"
#include "platform/core/Component.h"

namespace gluebound {

/// Lifts an interface rectangle clear of the bottom banner: when first enabled its lower-left
/// offset becomes (0, inset above the safe area + Height), once. Registered as "BannerOffset"
/// with the scene fields Height and rect.
class BannerOffset : public gb::Component {
public:
  int Height = 50;  ///< screen pixels of the banner
  LayoutRect rect;  ///< the rectangle it moves

  /// (0, (screen height - top edge of the safe area) + height).
  static glm::vec2 LowerLeftOffset(const ScreenArea& screen, int height);
  /// Applies the offset for `screen` unless it was applied before.
  void ApplyOnce(const ScreenArea& screen);

  /// Applies the offset for the platform's screen.
  void OnEnable() override;

private:
  bool _applied = false;
};

}  // namespace gluebound
