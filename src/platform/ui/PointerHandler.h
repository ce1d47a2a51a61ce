#pragma once

#include <glm/vec2.hpp>

namespace gb {

/// One pointer event on the interface, positions in screen pixels (origin bottom left).
struct PointerEvent {
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};  ///< where the press began
};

/// What a component on an interface object implements to take the pointer. The canvas system
/// sends a press to the nearest handler at or above the topmost element under the pointer, the
/// release to the same handler, and a click when the release is over that handler again.
/// A handler that `wantsDrag` also receives the drags of presses that begin on its children
/// (a pager behind its buttons); once such a drag moves, the child's click is cancelled.
class PointerHandler {
public:
  virtual ~PointerHandler() = default;
  /// Off: the pointer passes to nothing (the element still blocks what lies beneath it).
  virtual bool acceptsPointer() const { return true; }
  virtual bool wantsDrag() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace gb
