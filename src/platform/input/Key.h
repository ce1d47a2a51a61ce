#pragma once

#include <cstddef>

namespace gb {

/// Keyboard keys in our own terms, so game code never sees a windowing library's key codes.
/// Letters and digits name the character the key types on the user's layout (the SDL back end
/// maps key codes, not scan codes), which is what a key bound to a console command means.
enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Enter, Escape, Backspace, Tab, Delete,
  Left, Right, Up, Down, PageUp, PageDown, Home, End,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash, Backslash, Semicolon, Quote, LeftBracket, RightBracket,
  BackQuote,
  Count,  ///< number of keys, not a key
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

}  // namespace gb
