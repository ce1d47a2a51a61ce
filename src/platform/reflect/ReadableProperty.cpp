#include "platform/reflect/ReadableProperty.h"

#include <typeinfo>

#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

// A registered field's value as text; references (written as {"asset": ...} and the like) are
// not followed: a property that returns the object does that.
std::optional<ReadValue> ReadField(const Object& object, const std::string& name) {
  const TypeInfo* type = TypeRegistry::Instance().FindByTypeId(typeid(object));
  const FieldInfo* field = type ? type->FindField(name) : nullptr;
  if (!field) return std::nullopt;
  FieldWriteContext context;
  // The registry's accessors take the object as its most derived type.
  const nlohmann::json value = field->get(dynamic_cast<const void*>(&object), context);
  if (value.is_null()) return ReadValue{};
  if (value.is_string()) return ReadValue::Text(value.get<std::string>());
  return ReadValue::Text(value.dump());
}

}  // namespace

ReadableProperties& ReadableProperties::Instance() {
  static ReadableProperties table;
  return table;
}

void ReadableProperties::Add(std::string name, Getter getter) { _entries.push_back({std::move(name), std::move(getter)}); }

std::optional<ReadValue> ReadableProperties::Read(const Object& object, const std::string& name) const {
  for (const Entry& e : _entries)
    if (e.name == name)
      if (std::optional<ReadValue> value = e.getter(object)) return value;
  return ReadField(object, name);
}

PathRead ReadPropertyPath(const Object* start, const std::string& path) {
  PathRead read{true, ReadValue::Of(start)};
  if (path.empty()) return read;
  std::size_t from = 0;
  while (true) {
    const std::size_t dot = path.find('.', from);
    const std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    if (!read.value.object) {
      // A text has no names to read, and a null has nothing to read them from.
      if (read.value.text) read.pathCorrect = false;
      read.value = {};
      return read;
    }
    std::optional<ReadValue> next = ReadableProperties::Instance().Read(*read.value.object, name);
    if (!next) {
      read.pathCorrect = false;
      read.value = {};
      return read;
    }
    read.value = *next;
    if (dot == std::string::npos) return read;
    from = dot + 1;
  }
}

}  // namespace gb
