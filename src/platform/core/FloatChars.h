#pragma once

#include <charconv>
#include <system_error>
#include <type_traits>

namespace gb {

/// Text of a floating-point number and back, as std::to_chars and std::from_chars do it: the
/// shortest digits that read back as exactly the value, in the same layout. Where the C++ library
/// has them (libstdc++) these are the library's own; elsewhere (the web build's library has none
/// for floating point) the portable versions below, which write byte for byte the same text.
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
/// Reads the general form ([-]digits[.digits][e[+|-]digits], inf, nan); no leading '+' or space.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

/// The integer overloads, so that a template reaching any number type finds one name.
template <typename Int>
std::to_chars_result ToChars(char* first, char* last, Int value) requires std::is_integral_v<Int> {
  return std::to_chars(first, last, value);
}
template <typename Int>
std::from_chars_result FromChars(const char* first, const char* last, Int& value) requires std::is_integral_v<Int> {
  return std::from_chars(first, last, value);
}

/// The portable versions, built everywhere so that a native test compares them with the library's.
/// `format` is std::chars_format::general for the plain overloads (the shortest of fixed and
/// scientific, fixed on a tie), or scientific.
namespace portable {
std::to_chars_result ToChars(char* first, char* last, double value, bool scientific);
std::to_chars_result ToChars(char* first, char* last, float value, bool scientific);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
}  // namespace portable

}  // namespace gb
