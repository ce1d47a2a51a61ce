#include "platform/window/Window.h"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

namespace gb {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  // Without a display SDL may still pick a dummy or offscreen driver and "succeed"; a run with
  // nothing to show on is headless, so ask for a display first.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video could not start: ") + SDL_GetError();
    return nullptr;
  }
  w->_videoInitialised = true;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  w->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.size.x, settings.size.y,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->_window) {
    error = std::string("window could not be created: ") + SDL_GetError();
    return nullptr;
  }
  w->_context = SDL_GL_CreateContext(w->_window);
  if (!w->_context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    error = "the OpenGL context is older than 3.3 (version " + std::to_string(epoxy_gl_version()) + ")";
    return nullptr;
  }
  w->SetVSync(settings.vsync);
  if (settings.size.x > 0 && settings.size.y > 0) w->_pictureShape = settings.size;
  return w;
}

bool Window::SetVSync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) return false;
  _vsync = on;
  return true;
}

bool Window::SetFullScreen(bool on) {
  if (on == _fullScreen) return true;
  if (on) SDL_GetWindowSize(_window, &_windowedSize.x, &_windowedSize.y);
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  // Without a window manager nobody gives the window its old size back.
  if (!on && _windowedSize.x > 0 && _windowedSize.y > 0) SDL_SetWindowSize(_window, _windowedSize.x, _windowedSize.y);
  _fullScreen = on;
  return true;
}

Window::~Window() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  if (_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::AddEventListener(EventListener listener) {
  _listeners.emplace_back(_nextListenerId, std::move(listener));
  return _nextListenerId++;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) _closeRequested = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
        e.window.windowID == SDL_GetWindowID(_window))
      _closeRequested = true;
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_F11) {
      if (e.type == SDL_KEYDOWN && !e.key.repeat) SetFullScreen(!_fullScreen);
      continue;
    }
    _input.Feed(e, {size(), pixelSize(), picture()});
    if (e.type == SDL_WINDOWEVENT && _focusListener) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _focusListener(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _focusListener(false);
    }
    for (const auto& [id, listener] : _listeners) listener(e);
  }
  return !_closeRequested;
}

glm::ivec2 Window::size() const {
  glm::ivec2 s{0};
  SDL_GetWindowSize(_window, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::pixelSize() const {
  glm::ivec2 s{0};
  SDL_GL_GetDrawableSize(_window, &s.x, &s.y);
  return s;
}

PictureRect Window::picture() const {
  glm::ivec2 pixels = pixelSize();
  return _fullScreen ? FitPicture(pixels, _pictureShape) : PictureRect{{0, 0}, pixels};
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(_window); }

}  // namespace gb
