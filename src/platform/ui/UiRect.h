#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectLayout.h"

namespace gb {

/// The rectangle of an interface object inside its parent's (the fields mean what `RectLayout`'s
/// do). Objects of a canvas without one fill their parent. The canvas system resolves `rect()`
/// every frame.
class UiRect : public Component {
public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  RectLayout layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
  /// Stretches over the whole parent.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
  }

  /// Where the last layout pass put it, screen pixels.
  const ScreenRect& rect() const { return _rect; }

private:
  friend class CanvasSystem;
  ScreenRect _rect;
};

}  // namespace gb
