/*
 * Keeps the registered types in one table, searched linearly. A type stores its base only as a
 * type_index, so walks up the hierarchy look each base up again, and an unregistered base ends
 * them. Derived types may therefore register before their bases.
 */
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace gb {

// --- registry --------------------------------------------------------------------------------

TypeRegistry& TypeRegistry::Instance() {
  // Built on the first call, so static initialisers in other files can register whatever order
  // they run in.
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
  for (auto& existing : _types)
    if (existing->name == info.name || existing->type == info.type) {
      // Registration runs in static initialisers; a clash is a programming error worth a loud stop.
      throw std::logic_error("type '" + info.name + "' registered twice");
    }
  // Each TypeInfo has its own allocation, so the pointer RegisterType keeps stays valid when the
  // vector grows.
  _types.push_back(std::make_unique<TypeInfo>(std::move(info)));
  return *_types.back();
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  for (const auto& t : _types)
    if (t->name == name) return t.get();
  return nullptr;
}

const TypeInfo* TypeRegistry::FindByTypeId(std::type_index type) const {
  for (const auto& t : _types)
    if (t->type == type) return t.get();
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : _types) out.push_back(t.get());
  return out;
}

// The pointers lead into the `fields` vectors, so adding a field later can invalidate them.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  if (base)
    if (const TypeInfo* b = TypeRegistry::Instance().FindByTypeId(*base)) out = b->AllFields();
  for (const FieldInfo& f : fields) out.push_back(&f);
  return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
  // Own fields come first, so one that reuses a base field's name hides it here, while AllFields
  // lists both.
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  if (base)
    if (const TypeInfo* b = TypeRegistry::Instance().FindByTypeId(*base)) return b->FindField(fieldName);
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& operationName) const {
  for (const OperationInfo& o : operations)
    if (o.name == operationName) return &o;
  if (base)
    if (const TypeInfo* b = TypeRegistry::Instance().FindByTypeId(*base)) return b->FindOperation(operationName);
  return nullptr;
}

std::string TypeInfo::OperationNames() const {
  std::string names;
  for (const TypeInfo* t = this; t;) {
    // Own names precede the base's: "Open" on a type whose base has "Close" gives "Open, Close".
    for (const OperationInfo& o : t->operations) names += (names.empty() ? "" : ", ") + o.name;
    t = t->base ? TypeRegistry::Instance().FindByTypeId(*t->base) : nullptr;
  }
  return names;
}

bool TypeInfo::IsA(std::type_index other) const {
  if (type == other) return true;
  if (!base) return false;
  const TypeInfo* b = TypeRegistry::Instance().FindByTypeId(*base);
  // With an unregistered base this is false, even when `other` is that base.
  return b && b->IsA(other);
}

}  // namespace gb
