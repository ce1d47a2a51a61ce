#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/reflect/FieldCodec.h"

namespace gb {

/// A field that holds either a scene object or a component: {"ref": "id"} is the object,
/// {"ref": "id", "component": "Type"} its first component of that type, null is none.
template <>
struct FieldCodec<Ref<Object>> {
  static constexpr FieldType kType = FieldType::ObjectRef;
  static void Read(const nlohmann::json& v, Ref<Object>& out, FieldReadContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
    } else if (v.is_object() && v.contains("component")) {
      out = ctx.ResolveComponent(v, [](Component*) { return true; });
    } else {
      out = ctx.ResolveObject(v);
    }
  }
  static nlohmann::json Write(const Ref<Object>& value, FieldWriteContext& ctx) {
    if (const auto* object = dynamic_cast<const GameObject*>(value.Get())) return ctx.WriteObject(object);
    if (const auto* component = dynamic_cast<const Component*>(value.Get())) {
      nlohmann::json written = ctx.WriteComponent(component);
      // The type name tells a component from an object when the value is read back.
      if (written.is_object()) written["component"] = component->TypeName();
      return written;
    }
    return nullptr;
  }
};

}  // namespace gb
