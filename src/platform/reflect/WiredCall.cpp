/*
 * Turns JSON wirings into calls on components and runs them. Read looks the operation up once in
 * the registry and keeps the pointer, so Invoke needs no search by name and only tests that the
 * target can take the call. Write puts back target and name; the pointer is left for the next Read
 * to find.
 */
#include "platform/reflect/WiredCall.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb {

bool WiredCall::Invoke() const {
  Component* component = target.Get();
  if (!component || !resolved || !component->isActiveAndEnabled()) return false;
  resolved->call(*component);
  return true;
}

int InvokeAll(const WiredEvent& event) {
  int ran = 0;
  // By index: a call may not grow the list, but it may destroy the object that holds it, which
  // frees the list only at the end of the frame.
  for (std::size_t i = 0; i < event.size(); ++i) ran += event[i].Invoke() ? 1 : 0;
  return ran;
}

void FieldCodec<WiredCall>::Read(const nlohmann::json& v, WiredCall& out, FieldReadContext& ctx) {
  // Size two plus both keys leaves no room for another key, so an extra or misspelt one is
  // refused.
  if (!v.is_object() || v.size() != 2 || !v.contains("target") || !v.contains("operation"))
    detail::Expected("{\"target\": {\"ref\": id, \"component\": type}, \"operation\": name}", v);
  if (!v["operation"].is_string()) throw FieldError("operation: expected a string, got " + detail::JsonKind(v["operation"]));
  const std::string operation = v["operation"].get<std::string>();
  const nlohmann::json& target = v["target"];
  if (target.is_null()) {  // a slot left unwired
    // The name is kept unchecked so that Write can give it back.
    out = WiredCall{nullptr, operation, nullptr};
    return;
  }
  if (!target.is_object()) throw FieldError("target: expected {\"ref\": id, \"component\": type}, got " + detail::JsonKind(target));
  Component* component = ctx.ResolveComponent(target, [](Component*) { return true; });
  if (!component) throw FieldError("target: no such component");
  // typeid on the dereferenced pointer yields the concrete class, so operations are looked up
  // there and not on Component.
  const TypeInfo* type = TypeRegistry::Instance().FindByTypeId(typeid(*component));
  const OperationInfo* resolved = type ? type->FindOperation(operation) : nullptr;
  if (!resolved) {
    const std::string names = type ? type->OperationNames() : "";
    throw FieldError("operation '" + operation + "': " + component->TypeName() + " has " +
                     (names.empty() ? "no operations" : "only " + names));
  }
  // Assigned only after the checks have passed, so a throw leaves `out` as it was.
  out.target = component;
  out.operation = operation;
  out.resolved = resolved;
}

nlohmann::json FieldCodec<WiredCall>::Write(const WiredCall& value, FieldWriteContext& ctx) {
  if (!value.target) return nlohmann::json{{"target", nullptr}, {"operation", value.operation}};
  return nlohmann::json{{"target", ctx.WriteComponent(value.target.Get())}, {"operation", value.operation}};
}

}  // namespace gb
