#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gluebound {

/// Switches bound to variables, read from a command line, with the help text made from them.
///
/// A thin front of the command-line library: its headers are heavy and stay in CommandLine.cpp,
/// which is compiled once; the lists of switches (RunOptions.cpp, the tools) change often and
/// compile without them. Numbers are read and range-checked here, so every message says the real
/// bounds of the switch.
class CommandLine {
public:
  /// One switch, to refine after adding it.
  class Switch {
  public:
    /// The value's name in the help text ("N", "FILE").
    Switch& TypeName(const std::string& name);
    /// A further check of the value's text: empty when it is fine, else what is wrong.
    Switch& Check(std::function<std::string(const std::string&)> check);
    /// One of these texts.
    Switch& OneOf(const std::vector<std::string>& choices);
    /// Takes `min` to `max` values (-1: any number).
    Switch& Expected(int min, int max);

  private:
    friend class CommandLine;
    explicit Switch(void* option) : _option(option) {}
    void* _option;  // the library's option
  };

  /// What parsing came to: `ok`, or help asked for (`help`, with `message` the help text), or an
  /// error `message`.
  struct Result {
    bool ok = false;
    bool help = false;
    std::string message;
  };

  CommandLine(const std::string& description, const std::string& program);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  Switch& Flag(const std::string& name, bool& target, const std::string& help);
  Switch& Text(const std::string& name, std::string& target, const std::string& help);
  /// Set when given, even to an empty text.
  Switch& Text(const std::string& name, std::optional<std::string>& target, const std::string& help);
  Switch& Texts(const std::string& name, std::vector<std::string>& target, const std::string& help);
  /// A whole number from `min` to `max`.
  Switch& Integer(const std::string& name, int& target, std::int64_t min, std::int64_t max, const std::string& help);
  Switch& Integer(const std::string& name, std::optional<int>& target, std::int64_t min, std::int64_t max,
                  const std::string& help);
  /// A whole number from 0 to 4294967295.
  Switch& Integer(const std::string& name, std::optional<std::uint32_t>& target, const std::string& help);
  /// A finite number from `min` to `max`; `bounds` is how the message writes them ("[1e-06, 1/3]").
  Switch& Number(const std::string& name, double& target, double min, double max, const std::string& bounds,
                 const std::string& help);
  Switch& Number(const std::string& name, std::optional<double>& target, double min, double max,
                 const std::string& bounds, const std::string& help);

  /// Reads the command line into the bound variables; they are only written when it is good.
  Result Parse(int argc, const char* const* argv);
  std::string Help() const;

private:
  struct Impl;
  Switch& Keep(void* option);

  std::unique_ptr<Impl> _impl;
};

}  // namespace gluebound
