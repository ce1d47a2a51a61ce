#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/reflect/JsonInteger.h"

namespace gb {

class GameObject;

/// The value kinds a registered field can hold.
enum class FieldType {
  Bool, Int, Int64, Float, Double, String, Enum,
  Vec2, Vec3, Vec4, Quat, Color,
  ObjectRef, ComponentRef, AssetRef,
  List, Struct,
};

/// A value that does not fit its field; the message says what is wrong with it.
class FieldError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// Resolves references while field values are read (scene and template loading, copying).
class FieldReadContext {
public:
  virtual ~FieldReadContext() = default;
  virtual GameObject* ResolveObject(const nlohmann::json& ref);
  /// The first component on the referenced object for which `accepts` is true.
  virtual Component* ResolveComponent(const nlohmann::json& ref, bool (*accepts)(Component*));
  virtual Asset* ResolveAsset(const std::string& path);
};

/// Turns references into JSON while field values are written.
class FieldWriteContext {
public:
  virtual ~FieldWriteContext() = default;
  /// Default: {"instance": id}, valid while the object lives.
  virtual nlohmann::json WriteObject(const GameObject* object);
  virtual nlohmann::json WriteComponent(const Component* component);
  /// Default: {"asset": path}, or {"instance": id} for assets made in code.
  virtual nlohmann::json WriteAsset(const Asset* asset);
};

/// Record types registered with `RegisterType` are read and written through the registry.
void ReadStruct(std::type_index type, void* object, const nlohmann::json& value, FieldReadContext& context);
nlohmann::json WriteStruct(std::type_index type, const void* object, FieldWriteContext& context);

namespace detail {
/// Whether `d` is finite once converted to float: up to the largest float and what rounds down to it.
inline bool FitsFloat(double d) { return std::abs(d) < 0x1.ffffffp+127; }
/// The start of v's compact text (at most 40 characters, cut with "..."), for messages. Reads
/// only as much of v as it shows, so a huge or deeply nested value costs nothing.
std::string JsonKind(const nlohmann::json& v);
[[noreturn]] void Expected(const char* what, const nlohmann::json& v);
/// Element `i` of the number list `v`, finite as a float; `names` has a letter per element
/// ("xyzw", "rgba") for the message.
float ReadFloatComponent(const nlohmann::json& v, std::size_t i, const char* names);
}  // namespace detail

/// How one C++ type is read from and written to JSON. Unspecialised: a registered record type.
template <typename T, typename Enable = void>
struct FieldCodec {
  static constexpr FieldType kType = FieldType::Struct;
  using StructType = T;
  static void Read(const nlohmann::json& v, T& out, FieldReadContext& ctx) { ReadStruct(typeid(T), &out, v, ctx); }
  static nlohmann::json Write(const T& value, FieldWriteContext& ctx) { return WriteStruct(typeid(T), &value, ctx); }
};

template <>
struct FieldCodec<bool> {
  static constexpr FieldType kType = FieldType::Bool;
  static void Read(const nlohmann::json& v, bool& out, FieldReadContext&) {
    if (!v.is_boolean()) detail::Expected("true or false", v);
    out = v.get<bool>();
  }
  static nlohmann::json Write(bool value, FieldWriteContext&) { return value; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr FieldType kType = sizeof(T) > 4 ? FieldType::Int64 : FieldType::Int;
  static void Read(const nlohmann::json& v, T& out, FieldReadContext&) {
    std::optional<T> value = IntegerFromJson<T>(v);
    if (!value) detail::Expected(v.is_number() ? "an integer in range" : "an integer", v);
    out = *value;
  }
  static nlohmann::json Write(T value, FieldWriteContext&) { return value; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr FieldType kType = std::is_same_v<T, float> ? FieldType::Float : FieldType::Double;
  static void Read(const nlohmann::json& v, T& out, FieldReadContext&) {
    if (!v.is_number()) detail::Expected("a number", v);
    double d = v.get<double>();
    if (!std::isfinite(d) || (std::is_same_v<T, float> && !detail::FitsFloat(d)))
      detail::Expected(std::is_same_v<T, float> ? "a number in the range of a float" : "a finite number", v);
    out = static_cast<T>(d);
  }
  static nlohmann::json Write(T value, FieldWriteContext&) { return value; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr FieldType kType = FieldType::Enum;
  static void Read(const nlohmann::json& v, T& out, FieldReadContext& ctx) {
    std::int64_t raw = 0;
    FieldCodec<std::int64_t>::Read(v, raw, ctx);
    out = static_cast<T>(raw);
  }
  static nlohmann::json Write(T value, FieldWriteContext&) { return static_cast<std::int64_t>(value); }
};

template <>
struct FieldCodec<std::string> {
  static constexpr FieldType kType = FieldType::String;
  static void Read(const nlohmann::json& v, std::string& out, FieldReadContext&) {
    if (!v.is_string()) detail::Expected("a string", v);
    out = v.get<std::string>();
  }
  static nlohmann::json Write(const std::string& value, FieldWriteContext&) { return value; }
};

template <int N, FieldType K>
struct VectorCodec {
  static constexpr FieldType kType = K;
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const nlohmann::json& v, V& out, FieldReadContext&) {
    if (!v.is_array() || v.size() != N) detail::Expected(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", v);
    for (int i = 0; i < N; ++i) out[i] = detail::ReadFloatComponent(v, static_cast<std::size_t>(i), "xyzw");
  }
  static nlohmann::json Write(const V& value, FieldWriteContext&) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(value[i]);
    return a;
  }
};
template <> struct FieldCodec<glm::vec2> : VectorCodec<2, FieldType::Vec2> {};
template <> struct FieldCodec<glm::vec3> : VectorCodec<3, FieldType::Vec3> {};
template <> struct FieldCodec<glm::vec4> : VectorCodec<4, FieldType::Vec4> {};

/// Rotations are written as a quaternion [x, y, z, w]; files may also give Euler degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
  static constexpr FieldType kType = FieldType::Quat;
  static void Read(const nlohmann::json& v, glm::quat& out, FieldReadContext& ctx);
  static nlohmann::json Write(const glm::quat& value, FieldWriteContext&) {
    return nlohmann::json::array({value.x, value.y, value.z, value.w});
  }
};

/// Colours are [r, g, b] or [r, g, b, a], channels 0..1.
template <>
struct FieldCodec<Color> {
  static constexpr FieldType kType = FieldType::Color;
  static void Read(const nlohmann::json& v, Color& out, FieldReadContext&);
  static nlohmann::json Write(const Color& c, FieldWriteContext&) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
};

/// {"ref": "object id"} inside a file; null for none.
template <>
struct FieldCodec<Ref<GameObject>> {
  static constexpr FieldType kType = FieldType::ObjectRef;
  static void Read(const nlohmann::json& v, Ref<GameObject>& out, FieldReadContext& ctx);
  static nlohmann::json Write(const Ref<GameObject>& value, FieldWriteContext& ctx);
};

/// Either a scene object or a component: {"ref": "id"} is the object, {"ref": "id", "component":
/// "Type"} its first component of that type, null is none.
template <>
struct FieldCodec<Ref<Object>> {
  static constexpr FieldType kType = FieldType::ObjectRef;
  static void Read(const nlohmann::json& v, Ref<Object>& out, FieldReadContext& ctx);
  static nlohmann::json Write(const Ref<Object>& value, FieldWriteContext& ctx);
};

/// {"ref": "object id"} (the object's first component of the field's type) or
/// {"ref": "object id", "component": "TypeName"}; null for none.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr FieldType kType = FieldType::ComponentRef;
  static void Read(const nlohmann::json& v, Ref<T>& out, FieldReadContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    Component* c = ctx.ResolveComponent(v, [](Component* candidate) { return dynamic_cast<T*>(candidate) != nullptr; });
    out = dynamic_cast<T*>(c);
  }
  static nlohmann::json Write(const Ref<T>& value, FieldWriteContext& ctx) {
    return value ? ctx.WriteComponent(value.Get()) : nlohmann::json();
  }
};

/// {"asset": "path/under/asset/root.json"}; null for none. Assets live for the whole run.
template <typename T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static constexpr FieldType kType = FieldType::AssetRef;
  static void Read(const nlohmann::json& v, T*& out, FieldReadContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_object() || !v.contains("asset") || !v["asset"].is_string()) detail::Expected("{\"asset\": path}", v);
    Asset* a = ctx.ResolveAsset(v["asset"].get<std::string>());
    out = dynamic_cast<T*>(a);
    if (a && !out) throw FieldError("asset " + v["asset"].get<std::string>() + " is of another type");
  }
  static nlohmann::json Write(T* value, FieldWriteContext& ctx) {
    return value ? ctx.WriteAsset(value) : nlohmann::json();
  }
};

template <typename E>
struct FieldCodec<std::vector<E>> {
  static constexpr FieldType kType = FieldType::List;
  static constexpr FieldType kElementType = FieldCodec<E>::kType;
  static void Read(const nlohmann::json& v, std::vector<E>& out, FieldReadContext& ctx) {
    if (!v.is_array()) detail::Expected("a list", v);
    std::vector<E> items(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      try {
        FieldCodec<E>::Read(v[i], items[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
    out = std::move(items);
  }
  static nlohmann::json Write(const std::vector<E>& value, FieldWriteContext& ctx) {
    nlohmann::json a = nlohmann::json::array();
    for (const E& e : value) a.push_back(FieldCodec<E>::Write(e, ctx));
    return a;
  }
};

/// A field that may hold no value: JSON null when empty. Save files leave such a member out
/// while it is empty (an item id not chosen yet), and a null or missing key leaves it empty.
template <typename T>
struct FieldCodec<std::optional<T>> {
  static constexpr FieldType kType = FieldCodec<T>::kType;
  static void Read(const nlohmann::json& v, std::optional<T>& out, FieldReadContext& ctx) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    T value{};
    FieldCodec<T>::Read(v, value, ctx);
    out = std::move(value);
  }
  static nlohmann::json Write(const std::optional<T>& value, FieldWriteContext& ctx) {
    return value ? FieldCodec<T>::Write(*value, ctx) : nlohmann::json();
  }
};

}  // namespace gb
