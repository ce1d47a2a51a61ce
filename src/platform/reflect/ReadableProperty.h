#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"

namespace gb {

/// What one step along a property path reads: an object to read further from, a value in its
/// text form, or nothing (a null reference).
struct ReadValue {
  const Object* object = nullptr;
  std::optional<std::string> text;

  bool exists() const { return object || text; }
  static ReadValue Of(const Object* o) { return {o, std::nullopt}; }
  static ReadValue Text(std::string t) { return {nullptr, std::move(t)}; }
};

/// The text form of a value that a property or field gives: numbers as the shortest text that
/// reads back the same ("0.5", "12"), texts as they are, and true or false.
template <typename V>
std::string ReadableText(const V& value) {
  if constexpr (std::is_convertible_v<const V&, std::string>) return std::string(value);
  else return nlohmann::json(value).dump();
}

/// Names that a property path (a designer's "Model.Level") may read on objects, beyond the fields
/// of the type registry: computed values and references to other objects. Filled before `main`
/// by `RegisterReadable`; read-only afterwards.
class ReadableProperties {
public:
  /// Gives the value, or nullopt when the object is not of the property's type.
  using Getter = std::function<std::optional<ReadValue>(const Object&)>;

  static ReadableProperties& Instance();
  void Add(std::string name, Getter getter);

  /// The value of `name` on `object`: a readable property of its type (or a base type) first,
  /// else a registered field of its type. Nullopt when it has neither.
  std::optional<ReadValue> Read(const Object& object, const std::string& name) const;

private:
  struct Entry {
    std::string name;
    Getter getter;
  };
  std::vector<Entry> _entries;
};

/// Outcome of `ReadPropertyPath`.
struct PathRead {
  bool pathCorrect = true;  ///< false: some name is neither a property nor a field
  ReadValue value;          ///< the last value read (none once a null was met)
};

/// Reads `path` (names joined by ".") from `start`, name by name; an empty path reads `start`
/// itself. A null met on the way ends the walk with no value; it is not a wrong path.
PathRead ReadPropertyPath(const Object* start, const std::string& path);

/// Registers a readable property of T. `getter(const T&)` returns a number, a text, a bool, a
/// pointer to an engine object or a `Ref` to one:
///   static const bool readable = gb::RegisterReadable<GameModel>("NextLevel", [](const GameModel& m) { return m.Level + 1; });
template <typename T, typename F>
bool RegisterReadable(std::string name, F getter) {
  ReadableProperties::Instance().Add(std::move(name), [getter](const Object& o) -> std::optional<ReadValue> {
    const T* typed = dynamic_cast<const T*>(&o);
    if (!typed) return std::nullopt;
    using V = std::decay_t<decltype(getter(*typed))>;
    if constexpr (std::is_pointer_v<V> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<V>>>) {
      return ReadValue::Of(getter(*typed));
    } else if constexpr (requires(const V& v) { { v.Get() } -> std::convertible_to<const Object*>; }) {
      return ReadValue::Of(getter(*typed).Get());
    } else {
      return ReadValue::Text(ReadableText(getter(*typed)));
    }
  });
  return true;
}

}  // namespace gb
