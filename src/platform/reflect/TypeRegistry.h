#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/FieldCodec.h"

namespace gb {

class Asset;
class Component;
class Engine;

/// Marks on a field; the save writer, the console and tools discover members by them.
enum FieldMark : unsigned {
  kNoMark = 0,
  kPersisted = 1u << 0,       ///< written to the model's save file
  kConsoleCommand = 1u << 1,  ///< shown in the debug console
  kNotInScene = 1u << 2,      ///< run-time state: scene files may not set it
};

/// What a string field names outside its own file: a file under the asset root of one kind (a WAV
/// sound, a texture, an animator graph) or a name from a set the engine knows (a shader). Loaders
/// refuse a file reference that leaves the asset root; the asset checker (`--check`) also follows
/// every reference written in a file and asks `check` whether what it names is sound.
struct FieldReference {
  const char* what;  ///< "WAV sound", "texture", "shader": what the field names, for messages
  bool isFile;       ///< the value is a path relative to the asset root
  /// What is wrong with what `value` (as written; for a file, relative to the engine's asset
  /// root) names, or empty when it is sound.
  std::string (*check)(Engine& engine, const std::string& value);
};

/// One field of a registered type: how to read it from and write it to JSON, and its marks.
struct FieldInfo {
  std::string name;
  FieldType type = FieldType::Int;
  FieldType elementType = FieldType::Int;  ///< for lists
  std::type_index structTypeId = typeid(void);  ///< record type of a struct field or list item
  unsigned marks = kNoMark;
  std::optional<double> min, max;  ///< accepted range of a number
  const FieldReference* reference = nullptr;  ///< what a string field names, if anything
  std::function<nlohmann::json(const void* object, FieldWriteContext& context)> get;
  /// Throws FieldError with a message that names what is wrong with the value.
  std::function<void(void* object, const nlohmann::json& value, FieldReadContext& context)> set;

  bool Has(FieldMark mark) const { return (marks & mark) != 0; }
};

/// A named operation of a component type that scene files may wire to an event (`WiredCall`):
/// a method without arguments.
struct OperationInfo {
  std::string name;
  std::function<void(Component& component)> call;
};

/// A registered component, data asset or plain record type: its name in files, a factory and its
/// one field table. The same table loads scenes and templates, copies instances, writes and reads
/// save files and builds the console; no second list of fields exists anywhere.
struct TypeInfo {
  enum class Kind { Component, Asset, Struct };
  std::string name;
  Kind kind = Kind::Struct;
  std::type_index type = typeid(void);
  std::optional<std::type_index> base;
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::unique_ptr<Asset>()> createAsset;
  std::vector<FieldInfo> fields;  ///< this type's own fields, in declaration order
  std::vector<OperationInfo> operations;  ///< this type's own operations

  /// Fields of the base types first, then this type's own.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(const std::string& fieldName) const;
  /// The operation of that name, on this type or a base type; null when there is none.
  const OperationInfo* FindOperation(const std::string& operationName) const;
  /// Every operation name of this type and its bases, comma-separated, for messages.
  std::string OperationNames() const;
  bool IsA(std::type_index other) const;
};

class TypeRegistry {
public:
  static TypeRegistry& Instance();

  TypeInfo& Add(TypeInfo info);
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* FindByTypeId(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;

private:
  std::vector<std::unique_ptr<TypeInfo>> _types;
};

/// Builds the registration of one type:
///   static const bool registered = gb::RegisterType<GameModel>("GameModel")
///       .Base<HyperModel>()
///       .Field("Level", &GameModel::Level, gb::kPersisted);
template <typename T>
class RegisterType {
public:
  explicit RegisterType(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
      info.kind = TypeInfo::Kind::Component;
      if constexpr (!std::is_abstract_v<T>) info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
    } else if constexpr (std::is_base_of_v<Asset, T>) {
      info.kind = TypeInfo::Kind::Asset;
      if constexpr (!std::is_abstract_v<T>) info.createAsset = [] { return std::unique_ptr<Asset>(new T()); };
    } else {
      info.kind = TypeInfo::Kind::Struct;
    }
    _info = &TypeRegistry::Instance().Add(std::move(info));
  }

  template <typename B>
  RegisterType& Base() {
    static_assert(std::is_base_of_v<B, T>);
    _info->base = typeid(B);
    return *this;
  }

  /// A data member. `marks` combine FieldMark values.
  template <typename M>
  RegisterType& Field(std::string name, M T::*member, unsigned marks = kNoMark) {
    FieldInfo f = MakeField<M>(std::move(name), marks);
    f.get = [member](const void* o, FieldWriteContext& ctx) {
      return FieldCodec<M>::Write(static_cast<const T*>(o)->*member, ctx);
    };
    f.set = [member](void* o, const nlohmann::json& v, FieldReadContext& ctx) {
      FieldCodec<M>::Read(v, static_cast<T*>(o)->*member, ctx);
    };
    _info->fields.push_back(std::move(f));
    return *this;
  }

  /// A number field with an accepted range (scene files outside it are refused).
  template <typename M>
  RegisterType& Field(std::string name, M T::*member, double min, double max, unsigned marks = kNoMark) {
    Field(std::move(name), member, marks);
    _info->fields.back().min = min;
    _info->fields.back().max = max;
    return *this;
  }

  /// The field registered last names `kind` of thing (a file, a shader); `kind` must outlive the
  /// registry (a static).
  RegisterType& References(const FieldReference& kind) {
    _info->fields.back().reference = &kind;
    return *this;
  }

  /// A method without arguments that scene files may wire to events (`WiredCall`).
  RegisterType& Operation(std::string name, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "only components have operations");
    _info->operations.push_back({std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }

  /// A property with a getter and a setter.
  template <typename M>
  RegisterType& Property(std::string name, std::function<M(const T&)> getter, std::function<void(T&, M)> setter,
                         unsigned marks = kNoMark) {
    FieldInfo f = MakeField<M>(std::move(name), marks);
    f.get = [getter](const void* o, FieldWriteContext& ctx) {
      return FieldCodec<M>::Write(getter(*static_cast<const T*>(o)), ctx);
    };
    f.set = [setter](void* o, const nlohmann::json& v, FieldReadContext& ctx) {
      M value{};
      FieldCodec<M>::Read(v, value, ctx);
      setter(*static_cast<T*>(o), std::move(value));
    };
    _info->fields.push_back(std::move(f));
    return *this;
  }

  operator bool() const { return true; }  // NOLINT: lets `static const bool r = RegisterType...`

private:
  template <typename M>
  static FieldInfo MakeField(std::string name, unsigned marks) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = FieldCodec<M>::kType;
    f.marks = marks;
    if constexpr (requires { FieldCodec<M>::kElementType; }) f.elementType = FieldCodec<M>::kElementType;
    if constexpr (requires { typename FieldCodec<M>::StructType; }) {
      f.structTypeId = typeid(typename FieldCodec<M>::StructType);
    } else if constexpr (requires { typename M::value_type; typename FieldCodec<typename M::value_type>::StructType; }) {
      f.structTypeId = typeid(typename FieldCodec<typename M::value_type>::StructType);
    }
    return f;
  }

  TypeInfo* _info;
};

}  // namespace gb
