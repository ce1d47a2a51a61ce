#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/window/Picture.h"
#include "platform/window/SdlInputSource.h"

struct SDL_Window;
union SDL_Event;

namespace gb {

struct WindowSettings {
  std::string title = "Gluebound";
  glm::ivec2 size{540, 960};  ///< window coordinates, portrait like a phone; resizable afterwards
  bool vsync = true;
};

/// A desktop window with an OpenGL 3.3 core context (SDL2), current on the calling thread, with
/// GL functions reached through libepoxy. In the web build it is the page's canvas with a WebGL 2
/// (OpenGL ES 3.0) context: it follows the canvas's size on the page times the device pixel ratio,
/// reports the page's safe area, and its focus is the page's visibility (a hidden tab pauses).
///
/// It dispatches the window system's events itself: pointer and keys go to its input source
/// (`input()`, for the platform's input system), focus changes to `SetFocusListener`, and what
/// else a part of the engine layer wants (the renderer's overlay) to the listeners it added.
/// F11 is the window's own key: it toggles full screen (the desktop's resolution), where the
/// picture keeps the proportions the window was opened with, centred between black bars.
class Window {
public:
  using EventListener = std::function<void(const SDL_Event&)>;

  /// Opens the window, or returns null with `error` saying why (no display, no GL 3.3, ...).
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Listeners see every event `PumpEvents` takes, in the order they were added. Returns an id
  /// for `RemoveEventListener`.
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);
  /// Called with true when the window gains the input focus, false when it loses it (in the
  /// browser: when the page is shown again, and when it is hidden).
  void SetFocusListener(std::function<void(bool focused)> listener) { _focusListener = std::move(listener); }
  /// Tells the focus listener (the page's visibility in the browser calls this).
  void NotifyFocus(bool focused);
  /// Pointer (mouse and touch) and keys of this window.
  SdlInputSource& input() { return _input; }
  /// Takes all pending window-system events. Returns false once the user asked to close.
  bool PumpEvents();
  bool closeRequested() const { return _closeRequested; }

  /// Size in window coordinates (what mouse events use).
  glm::ivec2 size() const;
  /// Size of the drawable in pixels.
  glm::ivec2 pixelSize() const;
  /// Where the game's picture sits in the drawable: all of it in a window; in full screen the
  /// largest centred rectangle with the proportions the window was opened with. The game's
  /// screen is the picture's size, and our pointer positions are in its pixels.
  PictureRect picture() const;
  bool fullScreen() const { return _fullScreen; }
  /// Full screen at the desktop's resolution, or back to the window; false when the window
  /// system refuses (then `fullScreen()` is unchanged).
  bool SetFullScreen(bool on);
  /// Swaps wait for the display's refresh.
  bool vsync() const { return _vsync; }
  /// Turns waiting for the display's refresh on or off; false when the driver refuses (then
  /// `vsync()` is unchanged).
  bool SetVSync(bool on);
  void SwapBuffers();
  /// Pixels at the top, right, bottom and left that notches and rounded corners cover (the page's
  /// CSS safe-area insets times the pixel ratio); none on a desktop.
  glm::vec4 safeAreaInsets() const;

  SDL_Window* sdlWindow() const { return _window; }
  void* glContext() const { return _context; }

private:
  Window() = default;

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _vsync = false;
  bool _fullScreen = false;
  glm::ivec2 _pictureShape{9, 16};  // the size the window was opened with
  glm::ivec2 _windowedSize{0};      // before full screen
  bool _closeRequested = false;
  bool _videoInitialised = false;
  std::vector<std::pair<int, EventListener>> _listeners;
  int _nextListenerId = 1;
  std::function<void(bool)> _focusListener;
  SdlInputSource _input;
  double _pixelRatio = 1;  // web: the device pixel ratio the canvas was last sized for
  void FollowCanvas();     // web: the canvas's size on the page times the pixel ratio
};

}  // namespace gb
