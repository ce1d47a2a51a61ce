/*
 * Translates SDL events into the game's input events and queues them until the next poll. A
 * pointer position is first turned into drawable pixels with y up, then into the picture's pixels.
 * Ownership of the single pointer is taken by a press on the picture and given up by the matching
 * release, so the two must be handled in the order SDL delivers them.
 */
#include "platform/window/SdlInputSource.h"

#include <algorithm>
#include <optional>

#include <SDL_events.h>
#include <SDL_touch.h>

namespace gb {
namespace {

Key KeyFromSdl(SDL_Keycode code) {
  // These offsets need Key to list its letters, digits and function keys consecutively, as SDL
  // does: SDLK_c is two past SDLK_a and becomes Key::A + 2.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_QUOTE: return Key::Quote;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_BACKQUOTE: return Key::BackQuote;
    default: return Key::Unknown;
  }
}

// SDL's mouse coordinates are window points with y down; ours are drawable pixels with y up.
glm::vec2 FromMouse(int x, int y, const SdlInputSource::Screen& s) {
  // The window size is raised to at least 1 to avoid dividing by zero. With an 800x600 drawable on
  // a 400x300 window the scale is 2, and mouse (10, 20) becomes (20, 560).
  glm::vec2 scale = glm::vec2(s.pixels) / glm::vec2(std::max(s.window.x, 1), std::max(s.window.y, 1));
  return {static_cast<float>(x) * scale.x, static_cast<float>(s.pixels.y) - static_cast<float>(y) * scale.y};
}

// Touch coordinates are normalised to 0..1 across the window, y down.
glm::vec2 FromTouch(float x, float y, const SdlInputSource::Screen& s) {
  return {std::clamp(x, 0.0f, 1.0f) * static_cast<float>(s.pixels.x),
          (1.0f - std::clamp(y, 0.0f, 1.0f)) * static_cast<float>(s.pixels.y)};
}

// An empty picture stands for the whole drawable, so a screen without one still accepts presses.
PictureRect PictureOf(const SdlInputSource::Screen& s) {
  return s.picture.size.x > 0 && s.picture.size.y > 0 ? s.picture : PictureRect{{0, 0}, s.pixels};
}

}  // namespace

void SdlInputSource::Pointer(InputEvent::Type type, glm::vec2 position) {
  _pending.push_back({type, position, Key::Unknown});
}

void SdlInputSource::Feed(const SDL_Event& e, const Screen& screen) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      glm::vec2 at = FromMouse(e.button.x, e.button.y, screen);
      if (e.type == SDL_MOUSEBUTTONDOWN && _owner == Owner::None) {
        // A press on the bars leaves the pointer unowned, so its later release is dropped too and
        // no PointerUp arrives without a PointerDown.
        std::optional<glm::vec2> onPicture = OnPicture(PictureOf(screen), at);
        if (!onPicture) return;
        _owner = Owner::Mouse;
        Pointer(InputEvent::Type::PointerDown, *onPicture);
      } else if (e.type == SDL_MOUSEBUTTONUP && _owner == Owner::Mouse) {
        _owner = Owner::None;
        // The release is clamped, not tested, so a press that ends on the bars still gets its
        // PointerUp.
        Pointer(InputEvent::Type::PointerUp, ClampToPicture(PictureOf(screen), at));
      }
      return;
    }
    case SDL_MOUSEMOTION:
      // Moves pass without a button held, which gives hovering; they are dropped while a finger
      // owns the pointer so the position does not jump between the two.
      if (e.motion.which == SDL_TOUCH_MOUSEID || _owner == Owner::Finger) return;
      Pointer(InputEvent::Type::PointerMove, ClampToPicture(PictureOf(screen), FromMouse(e.motion.x, e.motion.y, screen)));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // Finger counts are reported before the ownership and bar tests, so extra fingers and
      // touches on the bars appear here, with an id but no position.
      if (e.type != SDL_FINGERMOTION)
        _pending.push_back({e.type == SDL_FINGERDOWN ? InputEvent::Type::FingerDown : InputEvent::Type::FingerUp, {},
                            Key::Unknown, static_cast<long long>(e.tfinger.fingerId)});
      glm::vec2 at = FromTouch(e.tfinger.x, e.tfinger.y, screen);
      if (e.type == SDL_FINGERDOWN) {
        if (_owner != Owner::None) return;
        std::optional<glm::vec2> onPicture = OnPicture(PictureOf(screen), at);
        if (!onPicture) return;
        _owner = Owner::Finger;
        _finger = e.tfinger.fingerId;
        Pointer(InputEvent::Type::PointerDown, *onPicture);
        return;
      }
      // Only the owning finger moves or releases the pointer; another finger lifting must not end
      // the press.
      if (_owner != Owner::Finger || e.tfinger.fingerId != _finger) return;
      if (e.type == SDL_FINGERUP) _owner = Owner::None;
      Pointer(e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp : InputEvent::Type::PointerMove,
              ClampToPicture(PictureOf(screen), at));
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is not a new press: the key is still held.
      if (e.key.repeat) return;
      Key key = KeyFromSdl(e.key.keysym.sym);
      // Keys without a counterpart are dropped here, so KeyDown and KeyUp never carry
      // Key::Unknown.
      if (key == Key::Unknown) return;
      _pending.push_back({e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, key});
      return;
    }
    default:
      return;
  }
}

// The frame number is ignored: whatever was fed since the last poll is appended in arrival order,
// then cleared so it is delivered once.
void SdlInputSource::Poll(int, std::vector<InputEvent>& out) {
  out.insert(out.end(), _pending.begin(), _pending.end());
  _pending.clear();
}

}  // namespace gb
