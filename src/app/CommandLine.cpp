/*
 * Binds switches to the caller's variables in two stages. Adding a switch registers a CLI11 option
 * that reads into storage held by `Impl`, and queues a closure that copies the value on; `Parse`
 * runs those closures only after the library has accepted the whole line. Numbers take the text
 * route too: a check reads and range-tests the text, and the closure reads it again. The closures
 * hold references, so bound variables must still exist when `Parse` runs, and switches must be
 * added before it.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <deque>

#include <CLI/CLI.hpp>

#include "platform/core/FloatChars.h"

namespace gluebound {
namespace {

// The header stores the option as `void*` to stay free of CLI11 types; this is the one cast back,
// so a `Switch` must be made from a `CLI::Option*` and nothing else.
CLI::Option* Of(void* option) { return static_cast<CLI::Option*>(option); }

// The whole text has to be the number: "12" and "-3" are read, while "", "12x", "+12", " 12" and a
// value beyond 64 bits give nothing.
std::optional<std::int64_t> ReadInteger(const std::string& text) {
  std::int64_t value = 0;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, value);
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

// Follows the same whole-text rule as `ReadInteger`, and also refuses infinities and NaN.
std::optional<double> ReadNumber(const std::string& text) {
  double value = 0;
  const char* last = text.data() + text.size();
  auto [end, error] = gb::FromChars(text.data(), last, value);
  if (text.empty() || error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// CLI11 lets a validator rewrite the value through its non-const reference; the wrapper passes it
// on as const, so a check can only accept (empty result) or refuse with a message.
CLI::Validator Validator(std::function<std::string(const std::string&)> check) {
  return CLI::Validator([check = std::move(check)](std::string& text) { return check(text); }, "");
}

}  // namespace

struct CommandLine::Impl {
  CLI::App app;
  // Values as read, stable in place; copied to the bound variables once the whole line is good.
  std::deque<std::string> texts;
  std::deque<std::vector<std::string>> lists;
  // A `std::vector<bool>` could not hand out the real `bool&` that the option and its closure
  // keep.
  std::deque<bool> flags;
  // Callers hold references to these while adding more switches; a deque's `emplace_back` leaves
  // existing elements where they are.
  std::deque<Switch> switches;
  std::vector<std::function<void()>> assign;

  Impl(const std::string& description, const std::string& program) : app(description, program) {}

  CLI::Option* AddText(const std::string& name, const std::string& help, std::function<void(const std::string&)> set) {
    std::string& text = texts.emplace_back();
    CLI::Option* option = app.add_option(name, text, help);
    // Without the count test, a switch that is absent from the line would overwrite the target's
    // default with an empty text.
    assign.push_back([option, &text, set = std::move(set)] {
      if (option->count() > 0) set(text);
    });
    return option;
  }

  CLI::Option* AddInteger(const std::string& name, const std::string& help, std::int64_t min, std::int64_t max,
                          std::function<void(std::int64_t)> set) {
    // Dereferencing unchecked relies on the validator below having accepted this same text, which
    // holds because closures run only after a successful parse.
    CLI::Option* option = AddText(name, help, [set = std::move(set)](const std::string& text) { set(*ReadInteger(text)); });
    option->type_name("N");
    const std::string bounds = std::to_string(min) + " to " + std::to_string(max);
    // With bounds 1 and 10, "11" reads well but is refused with "expected a whole number from 1 to
    // 10, got 11".
    option->check(Validator([bounds, min, max](const std::string& text) -> std::string {
      const std::optional<std::int64_t> value = ReadInteger(text);
      if (!value || *value < min || *value > max) return "expected a whole number from " + bounds + ", got " + text;
      return {};
    }));
    return option;
  }

  // `bounds` is only the wording for the message and must agree with `min` and `max`;
  // `std::to_string` would turn 1.0/3 into "0.333333".
  CLI::Option* AddNumber(const std::string& name, const std::string& help, double min, double max,
                         const std::string& bounds, std::function<void(double)> set) {
    CLI::Option* option = AddText(name, help, [set = std::move(set)](const std::string& text) { set(*ReadNumber(text)); });
    option->type_name("S");
    option->check(Validator([bounds, min, max](const std::string& text) -> std::string {
      const std::optional<double> value = ReadNumber(text);
      // Written so that NaN, which compares false with everything, fails too.
      if (!value || !(*value >= min && *value <= max)) return "expected a number in " + bounds + ", got " + text;
      return {};
    }));
    return option;
  }
};

CommandLine::CommandLine(const std::string& description, const std::string& program)
    : _impl(std::make_unique<Impl>(description, program)) {}

// Defined here, where `Impl` is complete, because `std::unique_ptr` needs the full type to delete
// it.
CommandLine::~CommandLine() = default;

// The `Switch` is built here and then moved in, since its constructor is private and the container
// is no friend.
CommandLine::Switch& CommandLine::Keep(void* option) { return _impl->switches.emplace_back(Switch(option)); }

CommandLine::Switch& CommandLine::Switch::TypeName(const std::string& name) {
  Of(_option)->type_name(name);
  return *this;
}

// Adds to the checks already on the option, so a number's range test still applies.
CommandLine::Switch& CommandLine::Switch::Check(std::function<std::string(const std::string&)> check) {
  Of(_option)->check(Validator(std::move(check)));
  return *this;
}

CommandLine::Switch& CommandLine::Switch::OneOf(const std::vector<std::string>& choices) {
  Of(_option)->check(CLI::IsMember(choices));
  return *this;
}

CommandLine::Switch& CommandLine::Switch::Expected(int min, int max) {
  Of(_option)->expected(min, max);
  return *this;
}

CommandLine::Switch& CommandLine::Flag(const std::string& name, bool& target, const std::string& help) {
  bool& seen = _impl->flags.emplace_back(false);
  CLI::Option* option = _impl->app.add_flag(name, seen, help);
  _impl->assign.push_back([option, &seen, &target] {
    // Copies the parsed value instead of plain true, as CLI11 also takes `--name=false`.
    if (option->count() > 0) target = seen;
  });
  return Keep(option);
}

CommandLine::Switch& CommandLine::Text(const std::string& name, std::string& target, const std::string& help) {
  return Keep(_impl->AddText(name, help, [&target](const std::string& text) { target = text; }));
}

CommandLine::Switch& CommandLine::Text(const std::string& name, std::optional<std::string>& target,
                                       const std::string& help) {
  return Keep(_impl->AddText(name, help, [&target](const std::string& text) { target = text; }));
}

CommandLine::Switch& CommandLine::Texts(const std::string& name, std::vector<std::string>& target,
                                        const std::string& help) {
  std::vector<std::string>& list = _impl->lists.emplace_back();
  CLI::Option* option = _impl->app.add_option(name, list, help);
  _impl->assign.push_back([option, &list, &target] {
    // Replaces the target's whole list, defaults included, instead of appending to it.
    if (option->count() > 0) target = list;
  });
  return Keep(option);
}

// The bounds are 64-bit but the target is an `int`, so `min` and `max` must lie within its range
// for the cast to keep the value.
CommandLine::Switch& CommandLine::Integer(const std::string& name, int& target, std::int64_t min, std::int64_t max,
                                          const std::string& help) {
  return Keep(_impl->AddInteger(name, help, min, max, [&target](std::int64_t v) { target = static_cast<int>(v); }));
}

CommandLine::Switch& CommandLine::Integer(const std::string& name, std::optional<int>& target, std::int64_t min,
                                          std::int64_t max, const std::string& help) {
  return Keep(_impl->AddInteger(name, help, min, max, [&target](std::int64_t v) { target = static_cast<int>(v); }));
}

CommandLine::Switch& CommandLine::Integer(const std::string& name, std::optional<std::uint32_t>& target,
                                          const std::string& help) {
  return Keep(_impl->AddInteger(name, help, 0, UINT32_MAX,
                                [&target](std::int64_t v) { target = static_cast<std::uint32_t>(v); }));
}

CommandLine::Switch& CommandLine::Number(const std::string& name, double& target, double min, double max,
                                         const std::string& bounds, const std::string& help) {
  return Keep(_impl->AddNumber(name, help, min, max, bounds, [&target](double v) { target = v; }));
}

CommandLine::Switch& CommandLine::Number(const std::string& name, std::optional<double>& target, double min,
                                         double max, const std::string& bounds, const std::string& help) {
  return Keep(_impl->AddNumber(name, help, min, max, bounds, [&target](double v) { target = v; }));
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
  try {
    _impl->app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // `CallForHelp` derives from `ParseError`, so it has to be caught first, or a request for help
    // would come back as an error.
    return {false, true, Help()};
  } catch (const CLI::ParseError& e) {
    return {false, false, e.what()};
  }
  // Closures run in the order the switches were added; if two given switches share a variable, the
  // one added later wins, whatever their order on the line.
  for (const auto& assign : _impl->assign) assign();
  return {true, false, {}};
}

std::string CommandLine::Help() const { return _impl->app.help(); }

}  // namespace gluebound
