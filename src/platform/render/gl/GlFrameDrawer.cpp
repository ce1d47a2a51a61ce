/*
 * Composes a window's frame in layers: bars, picture background, scene, then overlay and
 * interface. Pixels are read back for screenshots after the last layer and before `Present` swaps
 * the buffers. A scene drawer exists exactly when an engine was given, which is why testing
 * `_scene` is enough before using `_engine`.
 */
#include "platform/render/gl/GlFrameDrawer.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include "platform/image/PngWriter.h"
#include "platform/render/gl/DebugShapesOverlay.h"
#include "platform/render/gl/GlSceneDrawer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/StatsOverlay.h"
#include "platform/window/Window.h"

namespace gb {

GlFrameDrawer::GlFrameDrawer(Window& window, Engine* engine, const std::function<void()>& addFonts)
    : _window(window), _engine(engine), _overlay(std::make_unique<StatsOverlay>(window, addFonts)) {
  if (_engine) _scene = std::make_unique<GlSceneDrawer>();
  StatsOverlay* overlay = _overlay.get();
  // The listener holds a bare pointer to the overlay, so the destructor must remove it before
  // `_overlay` is destroyed.
  _eventListener = _window.AddEventListener([overlay](const SDL_Event& event) { overlay->ProcessEvent(event); });
}

GlFrameDrawer::~GlFrameDrawer() { _window.RemoveEventListener(_eventListener); }

int GlFrameDrawer::sceneDrawCalls() const { return _scene ? _scene->drawCalls() : 0; }

void GlFrameDrawer::RequestScreenshot(std::string path) {
  // A second request before the next frame replaces the first, and the result of an earlier one is
  // forgotten.
  _screenshotPath = std::move(path);
  _screenshotWritten = false;
  _screenshotError.clear();
}

void GlFrameDrawer::RenderFrame(float frameSeconds) {
  glm::ivec2 pixels = _window.pixelSize();
  PictureRect picture = _window.picture();
  glViewport(0, 0, pixels.x, pixels.y);
  // A scissor left on would limit the clear of the bars.
  glDisable(GL_SCISSOR_TEST);
  if (picture.origin != glm::ivec2(0) || picture.size != pixels) {
    // Black bars beside (or above and below) the picture.
    glClearColor(kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // `glClear` ignores the viewport and obeys the scissor, so the scissor is what keeps the
    // second clear off the bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(picture.origin.x, picture.origin.y, picture.size.x, picture.size.y);
  }
  glClearColor(kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glViewport(picture.origin.x, picture.origin.y, picture.size.x, picture.size.y);
  if (_scene) _scene->Draw(*_engine, picture.size, picture.origin);
  _overlay->Draw(
      frameSeconds,
      [this] {
        if (_engine) DrawDebugShapes(*_engine);
        if (_interfaceDrawer) _interfaceDrawer();
      },
      picture, pixels);
  if (!_screenshotPath.empty()) {
    _screenshotWritten = SaveFramebufferPng(pixels, _screenshotPath, _screenshotError);
    // Cleared on failure too, so one request makes one attempt.
    _screenshotPath.clear();
  }
  if (_keepFrames) {
    _keptError.clear();
    // A failed read empties the size, which makes `WriteKeptFrame` report `_keptError` instead of
    // writing stale pixels.
    if (ReadFramebuffer(pixels, _kept, _keptError)) _keptSize = pixels;
    else _keptSize = {0, 0};
  }
}

bool GlFrameDrawer::WriteKeptFrame(const std::string& path) {
  _screenshotError.clear();
  if (_keptSize.x <= 0 || _keptSize.y <= 0) {
    _screenshotError = path + ": " + (_keptError.empty() ? std::string("no frame was rendered") : _keptError);
    _screenshotWritten = false;
    return false;
  }
  // Three bytes per pixel: a 1280 x 720 frame is 2,764,800 bytes.
  _screenshotWritten = WritePng(path, _keptSize.x, _keptSize.y, 3, _kept.data(), _screenshotError);
  return _screenshotWritten;
}

void GlFrameDrawer::SetStatsVisible(bool visible) { _overlay->SetVisible(visible); }

void GlFrameDrawer::Present() { _window.SwapBuffers(); }

unsigned GlFrameDrawer::InterfaceTexture(const std::string& path) { return _scene ? _scene->Texture(path) : 0; }

}  // namespace gb
