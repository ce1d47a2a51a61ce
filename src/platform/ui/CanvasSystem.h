#pragma once

#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScreenRect.h"

namespace gb {

class Canvas;
class GameObject;

/// One active object of a canvas as the last layout pass saw it, in draw order.
struct UiElement {
  GameObject* object = nullptr;
  ScreenRect rect;
  ScreenRect clip;        ///< drawing and hits stay inside (a pager's viewport)
  float alpha = 1.0f;     ///< the product of the canvas groups above it
  bool interactable = true;
  bool blocksPointer = true;
  bool pointerTarget = false;  ///< an image or text that catches the pointer, or a handler
  float scale = 1.0f;     ///< pixels per canvas unit
};

/// The canvases of one engine: every frame, after `LateUpdate`, it lays them out against the
/// platform's screen and turns the pointer into press, drag, release and click events for the
/// interface (topmost element first). Drawing reads `elements()` afterwards; it is the only
/// part that needs a window.
class CanvasSystem : public EngineService {
public:
  /// The engine's canvas system, made on first use.
  static CanvasSystem& Of(Engine& engine);

  explicit CanvasSystem(Engine& engine);
  ~CanvasSystem() override;
  CanvasSystem(const CanvasSystem&) = delete;
  CanvasSystem& operator=(const CanvasSystem&) = delete;

  /// Resolves every rectangle; the frame does this, the draw pass again for what changed since.
  void Layout();
  /// The elements of the last `Layout`; their objects may be gone once a frame's deferred
  /// destruction or a scene unload has run since.
  const std::vector<UiElement>& elements() const { return _elements; }

  /// The topmost element under `point` that catches the pointer, or null: the pointer passes
  /// through elements of groups that do not block it.
  const UiElement* HitTest(glm::vec2 point) const;
  /// The handler a press at `point` would go to now (an interactable button, slider or pager), or
  /// null. Lays the canvases out first: objects may have come and gone since the frame's pass.
  PointerHandler* PressHandlerAt(glm::vec2 point) {
    Layout();
    return PressHandlerAtLastLayout(point);
  }
  /// The same against the last layout pass, whose objects must all still exist.
  PointerHandler* PressHandlerAtLastLayout(glm::vec2 point) const {
    GameObject* owner = nullptr;
    return HandlerFor(HitTest(point), false, &owner);
  }
  /// The pointer is over some interface element (the game then leaves the press alone).
  bool pointerOverInterface() const { return _pointerOverInterface; }

private:
  friend class Canvas;
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  void Visit(GameObject& object, const ScreenRect& outer, bool placed, const ScreenRect& clip, float alpha,
             bool interactable, bool blocks, float scale);
  bool PlaceCanvas(Canvas& canvas);
  void HandlePointer();
  /// The handler an event at `element` goes to, or null: the nearest at or above it, and with
  /// `forDrag` the nearest that wants drags.
  PointerHandler* HandlerFor(const UiElement* element, bool forDrag, GameObject** owner) const;
  const UiElement* ElementOf(const GameObject& object) const;
  PointerHandler* Live(const Ref<GameObject>& object, bool forDrag) const;

  Engine& _engine;
  std::vector<Canvas*> _canvases;
  std::vector<UiElement> _elements;
  std::vector<Canvas*> _roots;  // the canvases laid out this frame, by sorting order
  // While a canvas is laid out: its object when it keeps to the safe area (its children that
  // ignore the safe area are laid out over `_wholeScreen` instead), else null.
  const GameObject* _safeAreaRoot = nullptr;
  ScreenRect _wholeScreen;
  // Each element's object and its index in `_elements`, ordered by object for lookups.
  std::vector<std::pair<const GameObject*, std::size_t>> _elementOf;
  int _phaseHandler = 0;

  Ref<GameObject> _pressed;  // the handler's object that took the press
  Ref<GameObject> _dragged;  // the handler's object that takes its drags
  glm::vec2 _pressPosition{0.0f};
  glm::vec2 _lastDragPosition{0.0f};
  bool _clickCancelled = false;
  bool _pointerOverInterface = false;
};

}  // namespace gb
