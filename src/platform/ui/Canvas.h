#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/ScreenRect.h"

namespace gb {

class GameObject;

enum class CanvasMode {
  Screen,  ///< covers the screen (or its safe area)
  World,   ///< a panel of `worldSize` canvas units centred where the main camera sees the object
};

/// The root of an interface tree: its objects below are laid out, hit and drawn by the canvas
/// system, canvases of higher `sortingOrder` over lower ones. Layout is in canvas units of the
/// `referenceResolution` screen, scaled to the real one. A canvas inside another canvas is only
/// an ordinary rectangle of it.
class Canvas : public Component {
public:
  ~Canvas() override;

  CanvasMode mode = CanvasMode::Screen;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  /// 0 scales with the screen's width, 1 with its height (see `CanvasScaleFactor`).
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  /// Lays the children out inside the device's safe area instead of the whole screen.
  bool fitSafeArea = false;
  /// World canvases: the panel's size in canvas units.
  glm::vec2 worldSize{200.0f, 40.0f};
  /// World canvases: where on the panel the object's screen point falls, in canvas units above
  /// it (a health bar floats over the head it belongs to).
  glm::vec2 worldOffset{0.0f, 0.0f};

  /// From the last layout pass: the canvas' rectangle and its pixels per canvas unit; a world
  /// canvas behind the camera is `hidden`.
  const ScreenRect& rect() const { return _rect; }
  float scaleFactor() const { return _scale; }
  /// The pixels per canvas unit it would lay out with on a screen of `screen` pixels.
  float ScaleFor(glm::vec2 screen) const;
  bool hidden() const { return _hidden; }

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class CanvasSystem;
  class CanvasSystem* _system = nullptr;
  ScreenRect _rect;
  float _scale = 1.0f;
  bool _hidden = false;
};

/// The outermost canvas at or above `object`: the one that places and scales its tree (canvases
/// inside it are ordinary rectangles). Null outside every canvas.
Canvas* RootCanvas(const GameObject& object);

}  // namespace gb
