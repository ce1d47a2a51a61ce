#include "platform/window/Window.h"

#include <cstdlib>

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#else
#include <epoxy/gl.h>
#endif

namespace gb {

#if defined(__EMSCRIPTEN__)
namespace {

constexpr const char* kCanvas = "#canvas";

// The page hides and shows: a hidden page is an unfocused window (the game pauses, saves go out).
// A hidden page gets no animation frames (and may be closed next), so the window's listener
// hears of it at once, between frames, not at the next event pump.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* window) {
  static_cast<Window*>(window)->NotifyFocus(event->hidden == 0);
  return EM_FALSE;
}

// The CSS safe-area insets (env(safe-area-inset-*)), read off an element the page styles with
// them; zero where the page has none.
EM_JS(void, gb_safe_area_insets, (double* out), {
  var probe = document.getElementById("safe-area");
  var style = probe ? getComputedStyle(probe) : null;
  var read = function(name) { return style ? parseFloat(style.getPropertyValue(name)) || 0 : 0; };
  HEAPF64[(out >> 3) + 0] = read("padding-top");
  HEAPF64[(out >> 3) + 1] = read("padding-right");
  HEAPF64[(out >> 3) + 2] = read("padding-bottom");
  HEAPF64[(out >> 3) + 3] = read("padding-left");
});

}  // namespace
#endif

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
#if defined(__EMSCRIPTEN__)
  std::unique_ptr<Window> w(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video could not start: ") + SDL_GetError();
    return nullptr;
  }
  w->_videoInitialised = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // The page lays the canvas out (all of the viewport); the window takes its size from there.
  double cssWidth = settings.size.x, cssHeight = settings.size.y;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  w->_window = SDL_CreateWindow(settings.title.c_str(), 0, 0, static_cast<int>(cssWidth), static_cast<int>(cssHeight),
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->_window) {
    error = std::string("the canvas could not be opened: ") + SDL_GetError();
    return nullptr;
  }
  w->_context = SDL_GL_CreateContext(w->_window);
  if (!w->_context) {
    error = std::string("no WebGL 2 context: ") + SDL_GetError();
    return nullptr;
  }
  w->_pixelRatio = emscripten_get_device_pixel_ratio();
  w->FollowCanvas();
  // The browser paces frames to the display itself.
  w->_vsync = true;
  emscripten_set_visibilitychange_callback(w.get(), EM_FALSE, OnVisibility);
  return w;
#else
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
#endif
}

#if defined(__EMSCRIPTEN__)
void Window::FollowCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const glm::ivec2 css{static_cast<int>(cssWidth), static_cast<int>(cssHeight)};
  const double ratio = emscripten_get_device_pixel_ratio();
  if (css.x <= 0 || css.y <= 0) return;
  // SDL sizes the canvas's pixels as the window's size times the pixel ratio it reads again.
  if (css != size() || ratio != _pixelRatio) {
    _pixelRatio = ratio;
    SDL_SetWindowSize(_window, css.x, css.y);
  }
}

glm::vec4 Window::safeAreaInsets() const {
  double insets[4] = {0, 0, 0, 0};
  gb_safe_area_insets(insets);
  const auto ratio = static_cast<float>(_pixelRatio);
  return glm::vec4(insets[0], insets[1], insets[2], insets[3]) * ratio;
}
#else
void Window::FollowCanvas() {}
glm::vec4 Window::safeAreaInsets() const { return glm::vec4(0); }
#endif

bool Window::SetVSync(bool on) {
#if defined(__EMSCRIPTEN__)
  // Frames come with the browser's animation frames; there is no swap interval to change.
  return on;
#endif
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

void Window::NotifyFocus(bool focused) {
  if (_focusListener) _focusListener(focused);
}

Window::~Window() {
#if defined(__EMSCRIPTEN__)
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
#endif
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
#if defined(__EMSCRIPTEN__)
  FollowCanvas();
  // The page's focus (a click into the address bar, a headless browser's window) is not the
  // player leaving: only the page's visibility pauses the game.
  constexpr bool kFocusEvents = false;
#else
  constexpr bool kFocusEvents = true;
#endif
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
    if (kFocusEvents && e.type == SDL_WINDOWEVENT && _focusListener) {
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
