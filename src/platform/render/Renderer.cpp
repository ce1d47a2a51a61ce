/*
 * Clears the window, draws the stats overlay and, on request, saves the frame as a PNG.
 * RequestScreenshot only notes the path; the next RenderFrame does the saving, ahead of the buffer
 * swap in Present.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/render/Screenshot.h"
#include "platform/render/StatsOverlay.h"
#include "platform/render/Window.h"

namespace gb {

Renderer::Renderer(Window& window) : _window(window), _overlay(std::make_unique<StatsOverlay>(window)) {
  StatsOverlay* overlay = _overlay.get();
  _eventListener = _window.AddEventListener([overlay](const SDL_Event& event) { overlay->ProcessEvent(event); });
}

// The listener holds a raw pointer to the overlay, so it goes here, before the members are
// destroyed.
Renderer::~Renderer() { _window.RemoveEventListener(_eventListener); }

void Renderer::RequestScreenshot(std::string path) {
  _screenshotPath = std::move(path);
  _screenshotWritten = false;
  _screenshotError.clear();
}

void Renderer::RenderFrame(float frameSeconds) {
  glm::ivec2 pixels = _window.pixelSize();
  glViewport(0, 0, pixels.x, pixels.y);
  glClearColor(kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  _overlay->Draw(frameSeconds, _interfaceDrawer);
  if (!_screenshotPath.empty()) {
    _screenshotWritten = SaveFramebufferPng(pixels, _screenshotPath, _screenshotError);
    // Cleared even when saving failed, so each request is tried once.
    _screenshotPath.clear();
  }
}

void Renderer::Present() { _window.SwapBuffers(); }

}  // namespace gb
