#pragma once

#include <any>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/Key.h"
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

/// How a member shows in the development console: a button runs a method without parameters (one
/// that returns a value shows the value as a live label), a slider sets a number property, a
/// selector sets an integer property to one of the choices a listing method of the same type
/// returns. A button may also run from a key.
struct CommandMark {
  enum class Control { Button = 0, Slider = 1, Selector = 2 };
  std::string label;
  Control control = Control::Button;
  Key key = Key::Unknown;
  float min = 0.0f, max = 1.0f;  ///< a slider's range
  std::string selector;          ///< a selector's listing method
};

/// A method of a registered type, registered for the console.
struct MethodInfo {
  std::string name;
  int parameterCount = 0;
  bool returnsValue = false;
  std::optional<CommandMark> command;
  /// Calls the method without arguments (set only when it takes none); its result, or an empty
  /// value for a void method.
  std::function<std::any(void* object)> call;
  /// The text form of a result of `call` (numbers, text, truth values), empty for other results.
  std::function<std::string(const std::any& result)> text;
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
  /// How the console shows the field, when it does.
  std::optional<CommandMark> command;
  /// The value as a number and back (number and truth-value fields only; integers round).
  std::function<double(const void* object)> readNumber;
  std::function<void(void* object, double value)> writeNumber;
  bool isInteger = false;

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
  std::vector<MethodInfo> methods;  ///< this type's own methods registered for the console, in order
  /// A view the console's "Hide UI" may hide (the hide mark of HUD views).
  bool hidable = false;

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

  /// Console marks refused at registration (a button on a method with parameters, a slider on
  /// text, a selector without its listing method), each message naming the type and the member.
  /// Registration runs before `main`, where nothing can be logged; the console logs them.
  void RefuseCommand(std::string message) { _refusedCommands.push_back(std::move(message)); }
  const std::vector<std::string>& refusedCommands() const { return _refusedCommands; }

private:
  std::vector<std::unique_ptr<TypeInfo>> _types;
  std::vector<std::string> _refusedCommands;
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
    if constexpr (std::is_arithmetic_v<M>) {
      f.readNumber = [member](const void* o) { return static_cast<double>(static_cast<const T*>(o)->*member); };
      f.writeNumber = [member](void* o, double v) { static_cast<T*>(o)->*member = FromNumber<M>(v); };
    }
    _info->fields.push_back(std::move(f));
    _lastIsMethod = false;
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
    if constexpr (std::is_arithmetic_v<M>) {
      f.readNumber = [getter](const void* o) { return static_cast<double>(getter(*static_cast<const T*>(o))); };
      f.writeNumber = [setter](void* o, double v) { setter(*static_cast<T*>(o), FromNumber<M>(v)); };
    }
    _info->fields.push_back(std::move(f));
    _lastIsMethod = false;
    return *this;
  }

  /// A method, for the console (`Command` marks it). Methods with parameters are recorded so
  /// that a mark on one can be refused by name; only a method without them can be called.
  template <typename R, typename... A>
  RegisterType& Method(std::string name, R (T::*method)(A...)) {
    return AddMethod<R, A...>(std::move(name), [method](void* o) -> std::any {
      if constexpr (sizeof...(A) == 0) {
        if constexpr (std::is_void_v<R>) {
          (static_cast<T*>(o)->*method)();
          return {};
        } else {
          return std::any((static_cast<T*>(o)->*method)());
        }
      } else {
        return {};
      }
    });
  }
  template <typename R, typename... A>
  RegisterType& Method(std::string name, R (T::*method)(A...) const) {
    return AddMethod<R, A...>(std::move(name), [method](void* o) -> std::any {
      if constexpr (sizeof...(A) == 0) {
        if constexpr (std::is_void_v<R>) {
          (static_cast<const T*>(o)->*method)();
          return {};
        } else {
          return std::any((static_cast<const T*>(o)->*method)());
        }
      } else {
        return {};
      }
    });
  }

  /// Marks the member registered last (method, field or property) for the console. A mark of
  /// the wrong kind is refused (`TypeRegistry::refusedCommands`) and the member stays unmarked.
  RegisterType& Command(CommandMark mark) {
    std::string why = _lastIsMethod ? WhyRefused(mark, _info->methods.back())
                      : _info->fields.empty() ? std::string("no member registered before the mark")
                                              : WhyRefused(mark, _info->fields.back());
    if (!why.empty()) {
      const std::string member = _lastIsMethod ? _info->methods.back().name
                                 : _info->fields.empty() ? std::string("?") : _info->fields.back().name;
      TypeRegistry::Instance().RefuseCommand("console mark \"" + mark.label + "\" on " + _info->name + "." + member +
                                             " refused: " + why);
      return *this;
    }
    if (_lastIsMethod) {
      _info->methods.back().command = std::move(mark);
    } else {
      _info->fields.back().command = std::move(mark);
      _info->fields.back().marks |= kConsoleCommand;
    }
    return *this;
  }

  /// The hide mark: the console's "Hide UI" hides views of this type.
  RegisterType& Hidable() {
    _info->hidable = true;
    return *this;
  }

  operator bool() const { return true; }  // NOLINT: lets `static const bool r = RegisterType...`

private:
  template <typename M>
  static M FromNumber(double v) {
    if constexpr (std::is_same_v<M, bool>) return v != 0.0;
    else if constexpr (std::is_integral_v<M>) return static_cast<M>(v < 0 ? v - 0.5 : v + 0.5);
    else return static_cast<M>(v);
  }

  template <typename R>
  static std::function<std::string(const std::any&)> TextOf() {
    if constexpr (std::is_same_v<R, std::string>) {
      return [](const std::any& v) { return std::any_cast<const std::string&>(v); };
    } else if constexpr (std::is_same_v<R, bool>) {
      return [](const std::any& v) { return std::string(std::any_cast<bool>(v) ? "True" : "False"); };
    } else if constexpr (std::is_integral_v<R>) {
      return [](const std::any& v) { return std::to_string(std::any_cast<R>(v)); };
    } else if constexpr (std::is_floating_point_v<R>) {
      return [](const std::any& v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(std::any_cast<R>(v)));
        return std::string(text);
      };
    } else {
      return {};
    }
  }

  template <typename R, typename... A>
  RegisterType& AddMethod(std::string name, std::function<std::any(void*)> call) {
    MethodInfo m;
    m.name = std::move(name);
    m.parameterCount = static_cast<int>(sizeof...(A));
    m.returnsValue = !std::is_void_v<R>;
    if (m.parameterCount == 0) m.call = std::move(call);
    m.text = TextOf<std::decay_t<R>>();
    _info->methods.push_back(std::move(m));
    _lastIsMethod = true;
    return *this;
  }

  static std::string WhyRefused(const CommandMark& mark, const MethodInfo& method) {
    if (mark.control != CommandMark::Control::Button) return "a slider or selector needs a property, not a method";
    if (method.parameterCount != 0)
      return "a button needs a method without parameters (this one takes " + std::to_string(method.parameterCount) + ")";
    return {};
  }

  std::string WhyRefused(const CommandMark& mark, const FieldInfo& field) const {
    switch (mark.control) {
      case CommandMark::Control::Button:
        return "a button needs a method without parameters, not a property";
      case CommandMark::Control::Slider:
        if (!field.readNumber || field.type == FieldType::Bool) return "a slider needs a number property";
        if (!(mark.min <= mark.max)) return "a slider needs min <= max";
        return {};
      case CommandMark::Control::Selector: {
        if (!field.readNumber || !field.isInteger) return "a selector needs an integer property";
        for (const MethodInfo& m : _info->methods)
          if (m.name == mark.selector) {
            if (m.parameterCount != 0 || !m.returnsValue)
              return "its listing method " + mark.selector + " must take no parameters and return the choices";
            return {};
          }
        return "no listing method " + (mark.selector.empty() ? std::string("(none named)") : mark.selector) +
               " registered before it";
      }
    }
    return "unknown control";
  }

  template <typename M>
  static FieldInfo MakeField(std::string name, unsigned marks) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = FieldCodec<M>::kType;
    f.marks = marks;
    f.isInteger = std::is_integral_v<M> && !std::is_same_v<M, bool>;
    if constexpr (requires { FieldCodec<M>::kElementType; }) f.elementType = FieldCodec<M>::kElementType;
    if constexpr (requires { typename FieldCodec<M>::StructType; }) {
      f.structTypeId = typeid(typename FieldCodec<M>::StructType);
    } else if constexpr (requires { typename M::value_type; typename FieldCodec<typename M::value_type>::StructType; }) {
      f.structTypeId = typeid(typename FieldCodec<typename M::value_type>::StructType);
    }
    return f;
  }

  TypeInfo* _info;
  bool _lastIsMethod = false;
};

}  // namespace gb
