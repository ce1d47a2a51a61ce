#pragma once

#include <string>
#include <string_view>

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

/// Writes registered objects as save-file text: one compact JSON object, UTF-8 without a
/// byte-order mark, no whitespace. The text is an external format: files written by earlier
/// versions of the game have exactly this shape and must keep loading.
///
/// - Members: with `Members::Persisted` the fields marked gb::kPersisted (inherited ones
///   included), ordered by name compared ordinal ignoring case (letters compared as upper case,
///   so "aZ" sorts before "a_b"); with `Members::All` every registered field in declaration
///   order, base types first.
/// - A member whose value is null (an empty std::optional) is left out; an empty object, asset
///   or component reference is written {"instanceID":0}, a set one {"instanceID":N}.
/// - Integers in decimal, bool as true/false, strings quoted with the escapes of AppendString,
///   lists as [a,b], records as objects of their own members chosen by the same rule, vectors and
///   colours as lists of floats (the form the field codecs read back).
/// - Floats and doubles as described at AppendFloat. A non-finite number is written as 0 with a
///   warning: JSON has no spelling for it and a file holding one would not load.
class SaveFormat {
public:
  enum class Members { Persisted, All };

  SaveFormat() = delete;

  /// The text of `object`, an instance of `type`. `owner` names the object in log lines.
  static std::string Write(const gb::TypeInfo& type, const void* object, Members members, std::string_view owner);

  /// The shortest text that reads back as exactly `value` (std::to_chars digits), laid out the
  /// way the invariant culture's shortest round-trip form does it: with decimal exponent e (the
  /// value is d.ddd x 10^e) and n significant digits, fixed notation when -5 < e < max(n, 7) -
  /// 0.1, 0.62, 0.0001, 1234567, 16777216 - otherwise d.dddE+XX / d.dddE-XX with at least two
  /// exponent digits - 1E-05, 1.5E-07, 1E+07, 1.2345679E+08, 3.4028235E+38. Negative zero is
  /// "-0". Returns false (and writes 0) for a non-finite value.
  static bool AppendFloat(std::string& out, float value);
  /// As AppendFloat with 15 in place of 7: 0.1, 1E-05, 100000000000000, 1E+15,
  /// 1.7976931348623157E+308.
  static bool AppendDouble(std::string& out, double value);
  /// `text` in double quotes: backslash and quote get a backslash; backspace, tab, line feed,
  /// form feed and carriage return become \b \t \n \f \r; other bytes below 0x20 \u00XX with
  /// upper-case hex; everything else as it is. A byte that is not part of valid UTF-8 becomes
  /// U+FFFD (a reader would refuse the whole file otherwise); returns false when that happened.
  static bool AppendString(std::string& out, std::string_view text);
};

}  // namespace gluebound
