#pragma once

#include <any>
#include <memory>
#include <string>

#include "gluebound/console/SelectorList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

/// One discovered console command: its label, its mark and the component that owns it. The
/// owner is a weak handle: once it is destroyed the command does nothing and reads nothing, and
/// the console drops it.
class CommandInfoCache {
public:
  CommandInfoCache(std::string name, gb::CommandMark command, gb::Component* owner)
      : Name(std::move(name)), Command(std::move(command)), Owner(owner) {}
  virtual ~CommandInfoCache() = default;
  CommandInfoCache(const CommandInfoCache&) = delete;
  CommandInfoCache& operator=(const CommandInfoCache&) = delete;

  std::string Name;
  gb::CommandMark Command;
  gb::Ref<gb::Component> Owner;

  virtual void Invoke() {}
  /// The current value; empty when there is none (or the owner is gone).
  virtual std::any GetValue() { return {}; }
  virtual void SetValue(const std::any& /*value*/) {}
  virtual bool IsLabel() const { return false; }
  /// The current value as text, for a label.
  virtual std::string GetLabel() { return {}; }

  bool alive() const { return static_cast<bool>(Owner); }
};

/// A command on a method without parameters.
class MethodInfoCache final : public CommandInfoCache {
public:
  MethodInfoCache(const gb::MethodInfo& method, gb::Component* owner)
      : CommandInfoCache(method.command->label, *method.command, owner), Method(&method) {}

  const gb::MethodInfo* Method;

  void Invoke() override;
  std::any GetValue() override;
  bool IsLabel() const override { return Method->returnsValue; }
  std::string GetLabel() override;
};

/// A command on a property: a slider or a selector.
class PropertyInfoCache final : public CommandInfoCache {
public:
  PropertyInfoCache(const gb::FieldInfo& property, const gb::TypeInfo& ownerType, gb::Component* owner)
      : CommandInfoCache(property.command->label, *property.command, owner), Property(&property), _type(&ownerType) {}

  const gb::FieldInfo* Property;

  /// The value as a double (integers too).
  std::any GetValue() override;
  /// Takes a number of any arithmetic type. A slider's value is clamped to its range; a
  /// selector's must be one of its choices' values, or it is refused (logged).
  void SetValue(const std::any& value) override;
  /// The choices the mark's listing method returns; empty when the owner is gone or the method
  /// returns a list of a kind the console does not know.
  std::shared_ptr<ISelectorList> GetSelectorValues();

private:
  const gb::TypeInfo* _type;
};

/// A number held in `value` (any arithmetic type), or nothing.
std::optional<double> NumberOf(const std::any& value);

}  // namespace gluebound
