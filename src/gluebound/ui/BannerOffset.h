#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Screen;
class UiRect;
}  // namespace gb

namespace gluebound {

/// Lifts an interface rectangle clear of the bottom banner: when first enabled the lower-left
/// corner of `rect` moves to (0, inset above the safe area + Height) screen pixels from its
/// anchor, once; its upper-right corner stays. Put on a container, it lifts the bottom-anchored
/// buttons inside it. Registered as "BannerOffset" with the scene fields Height and rect.
class BannerOffset : public gb::Component {
public:
  int Height = 50;           ///< screen pixels of the banner
  gb::Ref<gb::UiRect> rect;  ///< the rectangle it moves; null is its own object's (made if missing)

  /// (0, (screen height - top edge of the safe area) + height), screen pixels.
  static glm::vec2 LowerLeftOffset(const gb::Screen& screen, int height);
  /// Applies the offset for `screen` unless it was applied before.
  void ApplyOnce(const gb::Screen& screen);

  /// Applies the offset for the platform's screen.
  void OnEnable() override;

private:
  bool _applied = false;
};

}  // namespace gluebound
