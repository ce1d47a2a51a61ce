/*
 * Turns the registered fields of an object into compact JSON save text. Write sets up a Writer,
 * which first fetches the chosen fields as JSON values and then walks those values beside the
 * field table, so that the declared type, not the JSON type, decides how a number is spelled.
 * Where the table has no type for a value, the walk goes on by JSON type alone. Output is appended
 * to one shared string, so the order of calls is the order of the text. The Append functions
 * return false when they had to substitute something; the Writer logs that as a warning and
 * carries on.
 */
#include "gluebound/framework/saves/SaveFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/FloatChars.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace gluebound {

namespace {

using nlohmann::json;

// `precision` is the type's nominal decimal precision (7 for float, 15 for double). The
// invariant culture's round-trip form switches to an exponent once the digits before the point
// outnumber both it and the shortest digit string: 1E+07 and 1E+15, but 16777216.
template <typename F>
bool AppendShortest(std::string& out, F value, int precision) {
  // JSON has no spelling for NaN or infinity. The 0 keeps the text parseable, and the false result
  // lets the caller report the loss.
  if (!std::isfinite(value)) {
    out += '0';
    return false;
  }
  char buffer[48];
  // Scientific form puts the shortest digits and the exponent in fixed places, so the layout below
  // can be chosen without calculating with the value again.
  auto [end, ec] = gb::ToChars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));  // [-]d[.ddd]e(+|-)xx
  if (text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  std::string_view exponentText = text.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);  // from_chars takes no '+'
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  const int count = static_cast<int>(digits.size());
  // 12.5 arrives as 1.25e+01: digits "125", exponent 1, scale 2. Zero arrives as 0e+00 and gets
  // scale 1, so it is written as a plain 0.
  const int scale = exponent + 1;  // digits before the decimal point
  // As a float, 1e7 has one digit and scale 8, above max(1, 7), so it becomes 1E+07; 16777216 has
  // eight digits and scale 8, so it stays in full. At the small end 0.0001 has scale -3 and stays,
  // while 0.00001 has scale -4 and becomes 1E-05.
  if (scale > std::max(count, precision) || scale < -3) {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    int magnitude = std::abs(exponent);
    // The exponent has at least two digits; three-digit ones are written as they are.
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (scale <= 0) {
    out += "0.";
    // Scale -3 with digit "1" gives "0." then "000" then "1".
    out.append(static_cast<std::size_t>(-scale), '0');
    out += digits;
  } else if (scale >= count) {
    out += digits;
    // Digits "12" with scale 4 give 1200: the zeros stand for places the shortest digits leave
    // out.
    out.append(static_cast<std::size_t>(scale - count), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(scale));
    out += '.';
    out.append(digits, static_cast<std::size_t>(scale));
  }
  return true;
}

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one (overlong
// forms, surrogates and code points above U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view s) {
  // Needs a non-empty view, since the lead byte is read unchecked; the later bytes are
  // bounds-checked in `continuation`, so a sequence cut off by the end of the text yields 0.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  auto continuation = [&](std::size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
    return i < s.size() && byte(i) >= lo && byte(i) <= hi;
  };
  unsigned lead = byte(0);
  // C0 and C1 are left out because they could only start overlong forms. ASCII also ends at 0
  // here, so the caller has to handle it first.
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // Only the second byte has a narrower range: after E0 a lower one would be overlong, after ED
    // a higher one would be a surrogate. The four-byte case does the same for F0 (overlong) and F4
    // (above U+10FFFF).
    unsigned lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
    return continuation(1, lo, hi) && continuation(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    unsigned lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(1, lo, hi) && continuation(2) && continuation(3) ? 4 : 0;
  }
  return 0;
}

bool IsReference(gb::FieldType type) {
  return type == gb::FieldType::ObjectRef || type == gb::FieldType::ComponentRef || type == gb::FieldType::AssetRef;
}

// References in a save file name the engine object's instance id, never a scene-file reference.
class InstanceIdContext : public gb::FieldWriteContext {
public:
  json WriteObject(const gb::GameObject* object) override { return Id(object); }
  json WriteComponent(const gb::Component* component) override { return Id(component); }
  json WriteAsset(const gb::Asset* asset) override { return Id(asset); }

private:
  // A null reference becomes id 0, the same text that Typed writes when a codec gives null for a
  // reference.
  static json Id(const gb::Object* object) { return json{{"instanceID", object ? object->GetInstanceID() : 0}}; }
};

// Walks field values (as the field codecs write them) and emits save text; the field table says
// which numbers are floats, which nlohmann's single number type cannot.
class Writer {
public:
  // `owner` is kept as a view and only prefixes log messages; its characters must outlive the
  // Writer.
  Writer(SaveFormat::Members members, std::string_view owner) : _members(members), _owner(owner) {}

  std::string out;

  void Object(const gb::TypeInfo& type, const void* object) {
    std::vector<std::pair<const gb::FieldInfo*, json>> values;
    for (const gb::FieldInfo* field : Chosen(type)) {
      // A codec that throws costs only its own field. Fetching happens before any text is written,
      // so a failure cannot leave half a member in the output.
      try {
        values.emplace_back(field, field->get(object, _context));
      } catch (const std::exception& e) {
        gb::Log::Error(std::string(_owner) + "." + field->name + " cannot be saved: " + e.what());
      }
    }
    Members(values, "");
  }

private:
  std::vector<const gb::FieldInfo*> Chosen(const gb::TypeInfo& type) const {
    std::vector<const gb::FieldInfo*> fields = type.AllFields();
    if (_members == SaveFormat::Members::All) return fields;
    // Record comes through here as well, so in this mode the fields of a nested struct need the
    // persisted flag too, or they are dropped.
    std::erase_if(fields, [](const gb::FieldInfo* f) { return !f->Has(gb::kPersisted); });
    // Ordinal ignoring case compares upper-cased characters; stable, so names equal but for case
    // keep declaration order.
    std::stable_sort(fields.begin(), fields.end(), [](const gb::FieldInfo* a, const gb::FieldInfo* b) {
      return std::lexicographical_compare(a->name.begin(), a->name.end(), b->name.begin(), b->name.end(),
                                          [](char x, char y) { return Upper(x) < Upper(y); });
    });
    return fields;
  }

  static unsigned char Upper(char c) {
    auto u = static_cast<unsigned char>(c);
    // Folding up rather than down matters for '_' (0x5F), which lies between the two cases: "aB"
    // sorts before "a_b" here, but would sort after it if lower-cased.
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
  }

  void Members(const std::vector<std::pair<const gb::FieldInfo*, json>>& values, const std::string& path) {
    out += '{';
    bool first = true;
    for (const auto& [field, value] : values) {
      // A null value is left out together with its key, except for references, which are written
      // with id 0. Because members can be skipped, the comma depends on `first` and not on the
      // position.
      if (value.is_null() && !IsReference(field->type)) continue;
      if (!first) out += ',';
      first = false;
      String(field->name);
      out += ':';
      Value(*field, value, path + field->name);
    }
    out += '}';
  }

  void Value(const gb::FieldInfo& field, const json& value, const std::string& path) {
    Typed(field.type, field.elementType, field.structTypeId, value, path);
  }

  void Typed(gb::FieldType type, gb::FieldType elementType, std::type_index structType, const json& value,
             const std::string& path) {
    using gb::FieldType;
    // A case returns only when the JSON value has the shape its type expects; a mismatch breaks
    // out to Plain, so the value is still written.
    switch (type) {
      case FieldType::Float:
        // Narrowing back to float restores the short digits: 0.1f held as a double would print as
        // 0.10000000149011612 instead of 0.1.
        if (value.is_number()) return Float(static_cast<float>(value.get<double>()), path);
        break;
      case FieldType::Double:
        if (value.is_number()) return Double(value.get<double>(), path);
        break;
      case FieldType::Vec2:
      case FieldType::Vec3:
      case FieldType::Vec4:
      case FieldType::Quat:
      case FieldType::Color:
        if (value.is_array()) return List(FieldType::Float, FieldType::Float, structType, value, path);
        break;
      // Bool serves as a filler for the unknown inner type: it has no case in the switch, so the
      // elements of an inner list go to Plain.
      case FieldType::List:
        // The table knows one level of element type; deeper lists fall back to plain JSON numbers.
        if (value.is_array()) return List(elementType, FieldType::Bool, structType, value, path);
        break;
      case FieldType::Struct:
        if (value.is_object()) return Record(structType, value, path);
        break;
      case FieldType::ObjectRef:
      case FieldType::ComponentRef:
      case FieldType::AssetRef:
        if (value.is_null()) return Plain(json{{"instanceID", 0}}, path);
        break;
      default:
        break;
    }
    Plain(value, path);
  }

  void List(gb::FieldType elementType, gb::FieldType innerType, std::type_index structType, const json& value,
            const std::string& path) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ',';
      Typed(elementType, innerType, structType, value[i], path + "[" + std::to_string(i) + "]");
    }
    out += ']';
  }

  void Record(std::type_index structType, const json& value, const std::string& path) {
    const gb::TypeInfo* info = gb::TypeRegistry::Instance().FindByTypeId(structType);
    if (!info) return Plain(value, path);
    // Going through the field table gives the struct's members the table's order and types; keys
    // without a chosen field are dropped, and chosen fields missing from the value are skipped.
    std::vector<std::pair<const gb::FieldInfo*, json>> values;
    for (const gb::FieldInfo* field : Chosen(*info)) {
      auto it = value.find(field->name);
      if (it != value.end()) values.emplace_back(field, *it);
    }
    Members(values, path + ".");
  }

  void Plain(const json& value, const std::string& path) {
    switch (value.type()) {
      case json::value_t::null: out += "null"; return;
      case json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
      case json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); return;
      // Kept apart from the signed case because values above the int64 maximum would not survive a
      // conversion to it.
      case json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); return;
      case json::value_t::number_float: Double(value.get<double>(), path); return;
      case json::value_t::string: String(value.get_ref<const std::string&>(), path); return;
      case json::value_t::array: {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
          if (i > 0) out += ',';
          Plain(value[i], path + "[" + std::to_string(i) + "]");
        }
        out += ']';
        return;
      }
      case json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
          if (!first) out += ',';
          first = false;
          String(it.key(), path);
          out += ':';
          Plain(it.value(), path + "." + it.key());
        }
        out += '}';
        return;
      }
      case json::value_t::binary:
      case json::value_t::discarded: break;
    }
    // Reached only by binary and discarded values, which have no JSON text form; null keeps the
    // output well formed.
    out += "null";
  }

  void Float(float value, const std::string& path) {
    // The 0 is already in the text when this returns false, so only the warning remains to be
    // done.
    if (!SaveFormat::AppendFloat(out, value)) NotFinite(path);
  }
  void Double(double value, const std::string& path) {
    if (!SaveFormat::AppendDouble(out, value)) NotFinite(path);
  }
  void NotFinite(const std::string& path) {
    gb::Log::Warning(std::string(_owner) + "." + path + " is not a finite number; saved as 0");
  }
  void String(const std::string& text, const std::string& path = {}) {
    if (!SaveFormat::AppendString(out, text))
      gb::Log::Warning(std::string(_owner) + "." + path + " holds bytes that are not UTF-8; saved as U+FFFD");
  }

  SaveFormat::Members _members;
  std::string_view _owner;
  InstanceIdContext _context;
};

}  // namespace

std::string SaveFormat::Write(const gb::TypeInfo& type, const void* object, Members members, std::string_view owner) {
  Writer writer(members, owner);
  writer.out.reserve(128);
  writer.Object(type, object);
  // A member of a local object is not moved implicitly on return; without std::move the whole text
  // would be copied.
  return std::move(writer.out);
}

bool SaveFormat::AppendFloat(std::string& out, float value) {
  return AppendShortest(out, value, 7);
}

bool SaveFormat::AppendDouble(std::string& out, double value) {
  return AppendShortest(out, value, 15);
}

bool SaveFormat::AppendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  bool clean = true;
  out += '"';
  // No increment here, because each path advances by its own amount: a whole sequence, or a single
  // byte.
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      std::size_t length = Utf8SequenceLength(text.substr(i));
      if (length == 0) {
        // One U+FFFD replaces one bad byte and scanning resumes at the next, so C3 28 becomes
        // U+FFFD followed by "(" and the valid character is kept.
        out += "\xEF\xBF\xBD";
        clean = false;
        ++i;
      } else {
        out.append(text, i, length);
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
  return clean;
}

}  // namespace gluebound
