#pragma once

#include "platform/core/Component.h"

namespace gb {

/// Fades and locks a whole subtree of a canvas: the alpha multiplies down through nested groups;
/// a group that is not `interactable` keeps its buttons from taking presses (they still block
/// what lies beneath); one that does not `blocksPointer` lets the pointer through to whatever is
/// under it (a faded-out screen that must not swallow taps).
class CanvasGroup : public Component {
public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksPointer = true;
};

}  // namespace gb
