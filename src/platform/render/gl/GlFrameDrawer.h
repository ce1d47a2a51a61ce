#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"

namespace gb {

class Engine;
class GlSceneDrawer;
class StatsOverlay;
class Window;

/// Draws the frames of a window (and takes its overlay's share of the window's events): the
/// engine's scene through its main camera (sky blue behind it when the scene has no sky), then
/// the stats overlay, with an optional screenshot of a frame. Scene and interface fill the
/// window's picture (Window::picture), with black bars beside it in full screen; screenshots
/// are of the whole drawable. `RenderFrame` is what the engine's Render phase calls;
/// `Present` shows the frame and may wait for the display's refresh, so it runs after the
/// engine frame, outside the frame's measured CPU time.
class GlFrameDrawer {
public:
  /// Sky blue #87CEEB (135, 206, 235): the clear colour until the scene has a sky of its own.
  static constexpr Color kClearColor{135.0f / 255.0f, 206.0f / 255.0f, 235.0f / 255.0f, 1.0f};
  /// The bars beside the picture in full screen (Window::picture).
  static constexpr Color kBarColor{0.0f, 0.0f, 0.0f, 1.0f};

  /// Draws `engine`'s render world when one is given (and outlives the drawer). `addFonts`, when
  /// given, adds faces to Dear ImGui's font atlas before it is built (the interface's).
  explicit GlFrameDrawer(Window& window, Engine* engine = nullptr, const std::function<void()>& addFonts = {});
  ~GlFrameDrawer();
  GlFrameDrawer(const GlFrameDrawer&) = delete;
  GlFrameDrawer& operator=(const GlFrameDrawer&) = delete;

  /// Draws into the frame's Dear ImGui interface, after the stats panel (the ad SDK's overlay).
  void SetInterfaceDrawer(std::function<void()> drawer) { _interfaceDrawer = std::move(drawer); }

  /// Clears and draws the frame into the back buffer; `frameSeconds` is the real frame time the
  /// overlay shows. Writes the pending screenshot, if any.
  void RenderFrame(float frameSeconds);
  void Present();
  /// Draw calls of the last frame's scene (sky and shadow map included).
  int sceneDrawCalls() const;
  /// The GL scene drawer (null before the first frame with a scene).
  const GlSceneDrawer* sceneDrawer() const { return _scene.get(); }
  /// The GL texture of a picture file under the asset root, for the interface (0 without a scene
  /// drawer); loaded once, a file that cannot be read is white, logged once.
  unsigned InterfaceTexture(const std::string& path);

  /// Saves the next rendered frame as a PNG at `path`.
  void RequestScreenshot(std::string path);
  /// From now on every rendered frame is read back and kept (a run that does not know in advance
  /// which frame is its last: a screenshot at its end); `false` stops keeping and holds the last.
  void KeepEveryFrame(bool keep = true) { _keepFrames = keep; }
  /// Writes the last rendered frame kept by KeepEveryFrame as a PNG at `path`; false, with
  /// `screenshotError`, when none was rendered or it cannot be written.
  bool WriteKeptFrame(const std::string& path);
  /// Draws the frame-time panel (on by default).
  void SetStatsVisible(bool visible);
  /// A requested screenshot was written.
  bool screenshotWritten() const { return _screenshotWritten; }
  /// Why the last screenshot failed; empty when none failed.
  const std::string& screenshotError() const { return _screenshotError; }

private:
  Window& _window;
  Engine* _engine = nullptr;
  std::unique_ptr<GlSceneDrawer> _scene;
  std::unique_ptr<StatsOverlay> _overlay;
  int _eventListener = 0;
  std::function<void()> _interfaceDrawer;
  std::string _screenshotPath;
  bool _screenshotWritten = false;
  std::string _screenshotError;
  bool _keepFrames = false;
  glm::ivec2 _keptSize{0};
  std::vector<std::uint8_t> _kept;  // RGB, top row first
  std::string _keptError;           // why the last frame could not be kept
};

}  // namespace gb
