/*
 * Converts reflected records, quaternions, colors and references between JSON and memory.
 * ReadStruct and WriteStruct look the record up in the TypeRegistry and hand each value to its
 * field's own set or get, passing the context along. The codecs treat null references themselves
 * and leave the rest to that context, whose implementations here refuse to resolve anything but
 * can write ids and asset paths. Bad input surfaces as a FieldError, and its message gains one key
 * per record level on the way out.
 */
#include "platform/reflect/FieldCodec.h"

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

// --- records ---------------------------------------------------------------------------------

void ReadStruct(std::type_index type, void* object, const nlohmann::json& value, FieldReadContext& context) {
  const TypeInfo* info = TypeRegistry::Instance().FindByTypeId(type);
  if (!info) throw FieldError(std::string("record type ") + type.name() + " is not registered");
  // Expected throws, so the loop below only ever sees an object.
  if (!value.is_object()) detail::Expected(("a " + info->name + " object").c_str(), value);
  // Keys are applied one by one. Fields the JSON does not mention keep their values, and a failure
  // halfway leaves the earlier fields already set.
  for (auto it = value.begin(); it != value.end(); ++it) {
    const FieldInfo* field = info->FindField(it.key());
    if (!field) throw FieldError(info->name + " has no field '" + it.key() + "'");
    // A bad file path is rejected before the setter runs. The throw sits outside the try below, so
    // the key is put in front only once.
    if (field->reference && field->reference->isFile && it.value().is_string()) {
      if (std::string problem = AssetReferenceProblem(it.value().get<std::string>()); !problem.empty())
        throw FieldError(it.key() + ": " + problem);
    }
    try {
      field->set(object, it.value(), context);
    } catch (const FieldError& e) {
      // Nested records build a path this way: a failure in field b of a record held in field a
      // reads "a: b: ...".
      throw FieldError(it.key() + ": " + e.what());
    }
  }
}

nlohmann::json WriteStruct(std::type_index type, const void* object, FieldWriteContext& context) {
  const TypeInfo* info = TypeRegistry::Instance().FindByTypeId(type);
  if (!info) throw FieldError(std::string("record type ") + type.name() + " is not registered");
  nlohmann::json out = nlohmann::json::object();
  // Stored under the name FindField is given on reading, so ReadStruct can take the result back.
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
  // The double braces make an object with one key, such as {"instance": 7}, and not a list.
  return object ? nlohmann::json{{"instance", object->GetInstanceID()}} : nlohmann::json();
}
nlohmann::json FieldWriteContext::WriteComponent(const Component* component) {
  return component ? nlohmann::json{{"instance", component->GetInstanceID()}} : nlohmann::json();
}
nlohmann::json FieldWriteContext::WriteAsset(const Asset* asset) {
  if (!asset) return nlohmann::json();
  // An asset without a path can only be named by its instance id.
  if (asset->path().empty()) return nlohmann::json{{"instance", asset->GetInstanceID()}};
  return nlohmann::json{{"asset", asset->path()}};
}

// --- codecs ----------------------------------------------------------------------------------

namespace detail {

namespace {

constexpr std::size_t kExcerptChars = 40;

// Cutting by bytes may split a multi-byte character; the replace handler substitutes it where dump
// would otherwise throw. The added quotes take a cut ASCII string past the limit, so JsonKind
// marks it as shortened.
std::string QuotedHead(const std::string& text, std::size_t room) {
  // Strings may be megabytes long and need not be valid UTF-8; only their start is shown.
  return nlohmann::json(text.substr(0, room)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Appends v's compact text until `out` passes `limit` characters. Every level of nesting adds a
// bracket before it goes deeper, so the walk never goes deeper than `limit`, however deep the
// value is, and never visits more than `limit` elements.
void AppendExcerpt(const nlohmann::json& v, std::string& out, std::size_t limit) {
  if (out.size() > limit) return;
  // At least 1, because the check above has returned for longer text; without it the unsigned
  // subtraction could wrap.
  const std::size_t room = limit + 1 - out.size();
  switch (v.type()) {
    case nlohmann::json::value_t::array: {
      out += '[';
      for (auto it = v.begin(); it != v.end() && out.size() <= limit; ++it) {
        if (it != v.begin()) out += ',';
        AppendExcerpt(*it, out, limit);
      }
      out += ']';
      return;
    }
    case nlohmann::json::value_t::object: {
      out += '{';
      for (auto it = v.begin(); it != v.end() && out.size() <= limit; ++it) {
        if (it != v.begin()) out += ',';
        // The room is worked out again since the text has grown. After the comma it can be 0, but
        // not negative.
        out += QuotedHead(it.key(), limit + 1 - out.size());
        out += ':';
        AppendExcerpt(it.value(), out, limit);
      }
      out += '}';
      return;
    }
    case nlohmann::json::value_t::string: out += QuotedHead(v.get_ref<const std::string&>(), room); return;
    default: out += v.dump(); return;  // numbers, booleans and null are short
  }
}

}  // namespace

std::string JsonKind(const nlohmann::json& v) {
  std::string text;
  AppendExcerpt(v, text, kExcerptChars);
  // The walk may overshoot, as closing brackets are added regardless. An array nested 1000 deep
  // stops at 41 opening brackets, gets 41 closing ones, and is cut from 82 characters to 37 plus
  // the dots, 40 in all.
  if (text.size() > kExcerptChars) {
    text.resize(kExcerptChars - 3);
    text += "...";
  }
  return text;
}

// Never returns; callers go on to use the value as if its type had been checked.
void Expected(const char* what, const nlohmann::json& v) {
  throw FieldError(std::string("expected ") + what + ", got " + JsonKind(v));
}

// The caller has checked that v is an array with an element i, and names needs a letter at that
// position. Errors quote the whole array, not just the element.
float ReadFloatComponent(const nlohmann::json& v, std::size_t i, const char* names) {
  const nlohmann::json& c = v[i];
  if (!c.is_number()) Expected("numbers", v);
  double d = c.get<double>();
  // As for a float field: everything that uses the value (transforms, physics, drawing) takes
  // floats, and infinity there ends in a crash, not a message.
  if (!FitsFloat(d))
    throw FieldError(std::string(1, names[i]) + " = " + c.dump() + " is outside the range of a float, in " +
                     JsonKind(v));
  return static_cast<float>(d);
}

}  // namespace detail

void FieldCodec<glm::quat>::Read(const nlohmann::json& v, glm::quat& out, FieldReadContext&) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    detail::Expected("Euler degrees [x, y, z] or a quaternion [x, y, z, w]", v);
  if (v.size() == 3) {
    out = EulerToQuat({detail::ReadFloatComponent(v, 0, "xyz"), detail::ReadFloatComponent(v, 1, "xyz"),
                       detail::ReadFloatComponent(v, 2, "xyz")});
    return;
  }
  // Normalised in double: the squares of floats near their largest overflow a float.
  glm::dquat q(detail::ReadFloatComponent(v, 3, "xyzw"), detail::ReadFloatComponent(v, 0, "xyzw"),
               detail::ReadFloatComponent(v, 1, "xyzw"), detail::ReadFloatComponent(v, 2, "xyzw"));
  // The JSON list holds w last while the constructor takes it first, hence index 3 before 0, 1 and
  // 2. For [0, 0, 0, 2] the length is 2 and the result is w = 1, no rotation.
  double len = glm::length(q);
  // Dividing by a length near zero would give no usable rotation. The output is untouched when
  // this throws.
  if (len < 1e-6) detail::Expected("a non-zero quaternion", v);
  out = glm::quat(q / len);
}

void FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, FieldReadContext&) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) detail::Expected("[r, g, b] or [r, g, b, a]", v);
  // Components are stored as they are read, so a bad blue leaves red and green already changed.
  out.r = detail::ReadFloatComponent(v, 0, "rgba");
  out.g = detail::ReadFloatComponent(v, 1, "rgba");
  out.b = detail::ReadFloatComponent(v, 2, "rgba");
  // Three components mean an opaque color.
  out.a = v.size() == 4 ? detail::ReadFloatComponent(v, 3, "rgba") : 1.0f;
}

void FieldCodec<Ref<GameObject>>::Read(const nlohmann::json& v, Ref<GameObject>& out, FieldReadContext& ctx) {
  // Null clears the reference without asking the context, so it works even where references cannot
  // be resolved.
  out = v.is_null() ? nullptr : ctx.ResolveObject(v);
}

nlohmann::json FieldCodec<Ref<GameObject>>::Write(const Ref<GameObject>& value, FieldWriteContext& ctx) {
  return value ? ctx.WriteObject(value.Get()) : nlohmann::json();
}

void FieldCodec<Ref<Object>>::Read(const nlohmann::json& v, Ref<Object>& out, FieldReadContext& ctx) {
  if (v.is_null()) {
    out = nullptr;
  } else if (v.is_object() && v.contains("component")) {
    // The field takes any Object, so the predicate accepts every component type.
    out = ctx.ResolveComponent(v, [](Component*) { return true; });
  } else {
    out = ctx.ResolveObject(v);
  }
}

nlohmann::json FieldCodec<Ref<Object>>::Write(const Ref<Object>& value, FieldWriteContext& ctx) {
  if (const auto* object = dynamic_cast<const GameObject*>(value.Get())) return ctx.WriteObject(object);
  if (const auto* component = dynamic_cast<const Component*>(value.Get())) {
    // May be null, and then there is no object to add the type name to.
    nlohmann::json written = ctx.WriteComponent(component);
    // The type name tells a component from an object when the value is read back.
    if (written.is_object()) written["component"] = component->TypeName();
    return written;
  }
  // Becomes JSON null, for an empty reference as well as for an object that is neither a
  // GameObject nor a Component.
  return nullptr;
}

}  // namespace gb
