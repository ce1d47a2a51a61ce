#pragma once

#include <string>

#include "platform/input/Key.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

/// The control a console command gets.
enum class ConsoleInputType { Button = 0, Slider = 1, Selector = 2 };

/// The console's mark on a registered method or property, given to the registry's `Command`:
///   .Method("CMD_FINISH_LEVEL", &GameCommands::CMD_FINISH_LEVEL).Command(ConsoleCommand("Win Level", gb::Key::W))
/// The registry keeps it beside the member (no second list) and refuses a mark of the wrong
/// kind, naming the type and the member.
struct ConsoleCommand {
  std::string Name;
  std::string Selector;
  gb::Key Key = gb::Key::Unknown;
  float MinValue = 0.0f;
  float MaxValue = 1.0f;
  ConsoleInputType Type = ConsoleInputType::Button;

  /// A button.
  explicit ConsoleCommand(std::string name) : Name(std::move(name)) {}
  /// A button that a key also presses.
  ConsoleCommand(std::string name, gb::Key key) : Name(std::move(name)), Key(key) {}
  /// A slider over min..max.
  ConsoleCommand(std::string name, float min, float max)
      : Name(std::move(name)), MinValue(min), MaxValue(max), Type(ConsoleInputType::Slider) {}
  /// A selector whose choices the method `selector` lists.
  ConsoleCommand(std::string name, std::string selector)
      : Name(std::move(name)), Selector(std::move(selector)), Type(ConsoleInputType::Selector) {}

  operator gb::CommandMark() const {  // NOLINT: the registry takes the mark as it is written
    gb::CommandMark mark;
    mark.label = Name;
    mark.control = static_cast<gb::CommandMark::Control>(Type);
    mark.key = Key;
    mark.min = MinValue;
    mark.max = MaxValue;
    mark.selector = Selector;
    return mark;
  }
};

}  // namespace gluebound
