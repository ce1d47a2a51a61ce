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
  /// As a child of a canvas that keeps to the safe area, laid out over the whole screen instead
  /// (a cover that must reach under the notch). Elsewhere it changes nothing.
  bool ignoreSafeArea = false;

  RectLayout layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
  /// Stretches over the whole parent.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
  }

  /// The corners' offsets from their anchors, canvas units: lower left and upper right.
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  /// Moves one corner to `offset` from its anchor and leaves the other where it is.
  void SetOffsetMin(glm::vec2 offset) {
    glm::vec2 move = offset - offsetMin();
    sizeDelta -= move;
    anchoredPosition += move * (glm::vec2(1.0f) - pivot);
  }
  void SetOffsetMax(glm::vec2 offset) {
    glm::vec2 move = offset - offsetMax();
    sizeDelta += move;
    anchoredPosition += move * pivot;
  }

  /// Where the last layout pass put it, screen pixels.
  const ScreenRect& rect() const { return _rect; }

private:
  friend class CanvasSystem;
  ScreenRect _rect;
};

}  // namespace gb
