#pragma once

#include <any>
#include <memory>
#include <string>

#include "gluebound/console/CommandInfoCache.h"
#include "platform/core/Event.h"

namespace gluebound {

/// A console control: the row it draws as and the command it drives.
class ConsoleControl {
public:
  explicit ConsoleControl(CommandInfoCache& target) : command(&target) {}
  virtual ~ConsoleControl() = default;
  ConsoleControl(const ConsoleControl&) = delete;
  ConsoleControl& operator=(const ConsoleControl&) = delete;

  CommandInfoCache* command;
};

/// A button: its text is the command's name (or, for a label, the value's text).
class ConsoleButton final : public ConsoleControl {
public:
  explicit ConsoleButton(CommandInfoCache& target) : ConsoleControl(target), text(target.Name) {}
  std::string text;
  void Click() { command->Invoke(); }
};

/// A slider over a number property: its name, its value shown as "0.00", its range.
class ConsoleSlider final : public ConsoleControl {
public:
  explicit ConsoleSlider(PropertyInfoCache& property);
  std::string nameText;
  std::string valueText;
  float value = 0.0f, minValue = 0.0f, maxValue = 1.0f;
  /// The slider moved to `v`: the property takes it (clamped) and the text shows it.
  void SetValue(float v);
};

/// Steps through a property's choices with wrap-around; the action passes the chosen value.
class ConsoleSelector final : public ConsoleControl {
public:
  explicit ConsoleSelector(PropertyInfoCache& property);
  std::shared_ptr<ISelectorList> pairs;
  std::string propertyName;
  std::string actionText;  ///< "<name> - <choice>"
  int index = 0;
  gb::Event<const std::any&> actionExecuted;

  void Left();
  void Right();
  void Action();

private:
  void Refresh();
};

}  // namespace gluebound
