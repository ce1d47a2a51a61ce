#include "platform/reflect/FieldCodec.h"

#include "platform/core/GameObject.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

// --- records ---------------------------------------------------------------------------------

void ReadStruct(std::type_index type, void* object, const nlohmann::json& value, FieldReadContext& context) {
  const TypeInfo* info = TypeRegistry::Instance().FindByTypeId(type);
  if (!info) throw FieldError(std::string("record type ") + type.name() + " is not registered");
  if (!value.is_object()) detail::Expected(("a " + info->name + " object").c_str(), value);
  for (auto it = value.begin(); it != value.end(); ++it) {
    const FieldInfo* field = info->FindField(it.key());
    if (!field) throw FieldError(info->name + " has no field '" + it.key() + "'");
    try {
      field->set(object, it.value(), context);
    } catch (const FieldError& e) {
      throw FieldError(it.key() + ": " + e.what());
    }
  }
}

nlohmann::json WriteStruct(std::type_index type, const void* object, FieldWriteContext& context) {
  const TypeInfo* info = TypeRegistry::Instance().FindByTypeId(type);
  if (!info) throw FieldError(std::string("record type ") + type.name() + " is not registered");
  nlohmann::json out = nlohmann::json::object();
  for (const FieldInfo* f : info->AllFields()) out[f->name] = f->get(object, context);
  return out;
}

// --- contexts --------------------------------------------------------------------------------

GameObject* FieldReadContext::ResolveObject(const nlohmann::json&) {
  throw FieldError("object references cannot be resolved here");
}
Component* FieldReadContext::ResolveComponent(const nlohmann::json&, bool (*)(Component*)) {
  throw FieldError("component references cannot be resolved here");
}
Asset* FieldReadContext::ResolveAsset(const std::string& path) {
  throw FieldError("asset " + path + " cannot be resolved here");
}

nlohmann::json FieldWriteContext::WriteObject(const GameObject* object) {
  return object ? nlohmann::json{{"instance", object->GetInstanceID()}} : nlohmann::json();
}
nlohmann::json FieldWriteContext::WriteComponent(const Component* component) {
  return component ? nlohmann::json{{"instance", component->GetInstanceID()}} : nlohmann::json();
}
nlohmann::json FieldWriteContext::WriteAsset(const Asset* asset) {
  if (!asset) return nlohmann::json();
  if (asset->path().empty()) return nlohmann::json{{"instance", asset->GetInstanceID()}};
  return nlohmann::json{{"asset", asset->path()}};
}

// --- codecs ----------------------------------------------------------------------------------

namespace detail {

std::string JsonKind(const nlohmann::json& v) {
  std::string text = v.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

void Expected(const char* what, const nlohmann::json& v) {
  throw FieldError(std::string("expected ") + what + ", got " + JsonKind(v));
}

float ReadFloatComponent(const nlohmann::json& v, std::size_t i) {
  const nlohmann::json& c = v[i];
  if (!c.is_number()) Expected("numbers", v);
  double d = c.get<double>();
  if (!std::isfinite(d)) Expected("finite numbers", v);
  return static_cast<float>(d);
}

}  // namespace detail

void FieldCodec<glm::quat>::Read(const nlohmann::json& v, glm::quat& out, FieldReadContext&) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    detail::Expected("Euler degrees [x, y, z] or a quaternion [x, y, z, w]", v);
  if (v.size() == 3) {
    out = EulerToQuat({detail::ReadFloatComponent(v, 0), detail::ReadFloatComponent(v, 1),
                       detail::ReadFloatComponent(v, 2)});
    return;
  }
  glm::quat q(detail::ReadFloatComponent(v, 3), detail::ReadFloatComponent(v, 0), detail::ReadFloatComponent(v, 1),
              detail::ReadFloatComponent(v, 2));
  float len = glm::length(q);
  if (len < 1e-6f) detail::Expected("a non-zero quaternion", v);
  out = q / len;
}

void FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, FieldReadContext&) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) detail::Expected("[r, g, b] or [r, g, b, a]", v);
  out.r = detail::ReadFloatComponent(v, 0);
  out.g = detail::ReadFloatComponent(v, 1);
  out.b = detail::ReadFloatComponent(v, 2);
  out.a = v.size() == 4 ? detail::ReadFloatComponent(v, 3) : 1.0f;
}

void FieldCodec<Ref<GameObject>>::Read(const nlohmann::json& v, Ref<GameObject>& out, FieldReadContext& ctx) {
  out = v.is_null() ? nullptr : ctx.ResolveObject(v);
}

nlohmann::json FieldCodec<Ref<GameObject>>::Write(const Ref<GameObject>& value, FieldWriteContext& ctx) {
  return value ? ctx.WriteObject(value.Get()) : nlohmann::json();
}

}  // namespace gb
