#include "platform/core/FloatChars.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace gb {

#if defined(__cpp_lib_to_chars)
std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
  return std::to_chars(first, last, value, format);
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
  return std::to_chars(first, last, value, format);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
#else
std::to_chars_result ToChars(char* first, char* last, double value) {
  return portable::ToChars(first, last, value, false);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
  return portable::ToChars(first, last, value, false);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
  return portable::ToChars(first, last, value, format == std::chars_format::scientific);
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
  return portable::ToChars(first, last, value, format == std::chars_format::scientific);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return portable::FromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return portable::FromChars(first, last, value);
}
#endif

namespace portable {
namespace {

template <typename F>
F Parse(const char* text) {
  if constexpr (std::is_same_v<F, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// The shortest decimal digits (no leading zero) and exponent d.ddd x 10^exponent that read back
// as exactly `value` (finite, positive). printf rounds to the nearest decimal of each length;
// below a power of two the gap to the next smaller number is half the gap above, so the nearest
// decimal may miss while its neighbour on the other side of the value reads back: it is tried too.
template <typename F>
void ShortestDigits(F value, std::string& digits, int& exponent) {
  constexpr int kMaxDigits = std::is_same_v<F, float> ? 9 : 17;
  char buffer[64];
  for (int count = 1; count <= kMaxDigits; ++count) {
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, static_cast<double>(value));
    const char* e = std::strchr(buffer, 'e');
    const int exp = std::atoi(e + 1);
    std::string nearest;
    for (const char* c = buffer; c != e; ++c)
      if (*c != '.') nearest += *c;
    if (Parse<F>(buffer) == value) {
      digits = nearest;
      exponent = exp;
      break;
    }
    if (count == kMaxDigits) continue;
    // The neighbour on the value's other side: one unit in the last digit.
    const std::uint64_t mantissa = std::strtoull(nearest.c_str(), nullptr, 10);
    const bool nearestIsAbove = Parse<F>(buffer) > value;
    const std::uint64_t neighbour = nearestIsAbove ? mantissa - 1 : mantissa + 1;
    std::string text = std::to_string(neighbour);
    int neighbourExp = exp;
    if (text.size() > nearest.size()) {  // 99 + 1 = 100: one digit more, one power higher
      ++neighbourExp;
      text.pop_back();
    } else if (text.size() < nearest.size() || text[0] == '0') {  // 10 - 1 = 9
      continue;  // the next length covers it
    }
    std::snprintf(buffer, sizeof buffer, "%c.%se%d", text[0], text.c_str() + 1, neighbourExp);
    if (Parse<F>(buffer) == value) {
      digits = text;
      exponent = neighbourExp;
      break;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string Scientific(const std::string& digits, int exponent) {
  std::string out(1, digits[0]);
  if (digits.size() > 1) out += '.' + digits.substr(1);
  out += exponent < 0 ? "e-" : "e+";
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

// Fixed notation; a whole number is written with its exact digits, as printf's %.0f writes it
// (2^55 is 36028797018963968, not the shortest digits padded with zeros: 36028797018963970).
// Both have the same length, which is what the choice of notation compares.
std::string Fixed(const std::string& digits, int exponent, double value) {
  const int count = static_cast<int>(digits.size());
  if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  if (exponent + 1 >= count) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

template <typename F>
std::to_chars_result Write(char* first, char* last, F value, bool scientific) {
  std::string text;
  if (std::signbit(value)) text += '-';
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else if (value == 0) {
    text += scientific ? "0e+00" : "0";
  } else {
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    std::string sci = Scientific(digits, exponent);
    if (scientific) {
      text += sci;
    } else {
      std::string fixed = Fixed(digits, exponent, std::fabs(static_cast<double>(value)));
      text += fixed.size() <= sci.size() ? fixed : sci;
    }
  }
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithWord(const char* first, const char* last, const char* word) {
  const std::size_t n = std::strlen(word);
  if (static_cast<std::size_t>(last - first) < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if ((first[i] | 0x20) != word[i]) return false;
  return true;
}

template <typename F>
std::from_chars_result Read(const char* first, const char* last, F& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithWord(p, last, "inf") || StartsWithWord(p, last, "nan")) {
    const bool nan = (*p | 0x20) == 'n';
    p += 3;
    if (!nan && StartsWithWord(p, last, "inity")) p += 5;
    if (nan && p != last && *p == '(') {  // nan(chars): letters, digits and underscores
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    const bool negative = *first == '-';
    value = nan ? (negative ? -std::numeric_limits<F>::quiet_NaN() : std::numeric_limits<F>::quiet_NaN())
                : (negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity());
    return {p, std::errc()};
  }
  bool anyDigit = false;
  while (p != last && IsDigit(*p)) ++p, anyDigit = true;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p)) ++p, anyDigit = true;
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};
  if (p != last && (*p | 0x20) == 'e') {  // an exponent counts only with its digits
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  const std::string text(first, p);
  errno = 0;
  const F parsed = Parse<F>(text.c_str());
  // Past the type's range either way: out of range, and the value is left as it was.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value, bool scientific) {
  return Write(first, last, value, scientific);
}
std::to_chars_result ToChars(char* first, char* last, float value, bool scientific) {
  return Write(first, last, value, scientific);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return Read(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return Read(first, last, value);
}

}  // namespace portable
}  // namespace gb
