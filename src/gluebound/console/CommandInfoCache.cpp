/*
 * Runs console commands on their owner components through the type registry, carrying values as
 * std::any. Each operation first resolves the weak owner and does nothing, or returns an empty
 * result, once it is gone. Numbers pass through NumberOf as doubles, so a write may come in
 * another arithmetic type than the property's own, and SetValue checks it against the mark before
 * the registry writes it.
 */
#include "gluebound/console/CommandInfoCache.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace gluebound {

// A pointer any_cast matches only the exact stored type and gives null otherwise, so the types are
// tried in turn; true reads as 1.0.
std::optional<double> NumberOf(const std::any& value) {
  if (const auto* d = std::any_cast<double>(&value)) return *d;
  if (const auto* f = std::any_cast<float>(&value)) return static_cast<double>(*f);
  if (const auto* i = std::any_cast<int>(&value)) return static_cast<double>(*i);
  if (const auto* l = std::any_cast<long>(&value)) return static_cast<double>(*l);
  if (const auto* ll = std::any_cast<long long>(&value)) return static_cast<double>(*ll);
  if (const auto* b = std::any_cast<bool>(&value)) return *b ? 1.0 : 0.0;
  return std::nullopt;
}

void MethodInfoCache::Invoke() {
  if (gb::Component* owner = Owner.Get()) Method->call(owner);
}

std::any MethodInfoCache::GetValue() {
  gb::Component* owner = Owner.Get();
  return owner && Method->returnsValue ? Method->call(owner) : std::any{};
}

std::string MethodInfoCache::GetLabel() {
  std::any value = GetValue();
  return value.has_value() && Method->text ? Method->text(value) : std::string{};
}

std::any PropertyInfoCache::GetValue() {
  gb::Component* owner = Owner.Get();
  return owner ? std::any(Property->readNumber(owner)) : std::any{};
}

void PropertyInfoCache::SetValue(const std::any& value) {
  gb::Component* owner = Owner.Get();
  if (!owner) return;
  std::optional<double> number = NumberOf(value);
  // NaN has to be refused here, since std::clamp would pass it through.
  if (!number || !std::isfinite(*number)) {
    gb::Log::Warning("console: " + Name + ": not a number, left as it is");
    return;
  }
  double v = *number;
  if (Command.control == gb::CommandMark::Control::Slider) {
    // A slider over 0..1 that is given 1.5 writes 1.0.
    v = std::clamp(v, static_cast<double>(Command.min), static_cast<double>(Command.max));
  } else if (Command.control == gb::CommandMark::Control::Selector) {
    std::shared_ptr<ISelectorList> choices = GetSelectorValues();
    bool known = false;
    // Compares exactly, as doubles: an int choice 2 matches a float 2.0. Without a list nothing
    // matches and the write is refused.
    for (std::size_t i = 0; choices && i < choices->Count() && !known; ++i) known = NumberOf(choices->ValueAt(i)) == v;
    if (!known) {
      gb::Log::Warning("console: " + Name + ": " + std::to_string(v) + " is none of its choices, left as it is");
      return;
    }
  }
  Property->writeNumber(owner, v);
}

namespace {

template <typename T>
std::shared_ptr<ISelectorList> ListOf(const std::any& result) {
  // Copies the list out of the any, so the returned pointer outlives the method's result.
  if (const auto* list = std::any_cast<SelectorList<T>>(&result)) return std::make_shared<SelectorList<T>>(*list);
  return nullptr;
}

}  // namespace

std::shared_ptr<ISelectorList> PropertyInfoCache::GetSelectorValues() {
  gb::Component* owner = Owner.Get();
  if (!owner) return nullptr;
  // Climbs from the owner's type to its bases, so the most derived method of that name is the one
  // called.
  for (const gb::TypeInfo* t = _type; t;
       t = t->base ? gb::TypeRegistry::Instance().FindByTypeId(*t->base) : nullptr) {
    for (const gb::MethodInfo& m : t->methods) {
      if (m.name != Command.selector || !m.call) continue;
      std::any result = m.call(owner);
      if (auto list = ListOf<int>(result)) return list;
      if (auto list = ListOf<float>(result)) return list;
      if (auto list = ListOf<double>(result)) return list;
      gb::Log::Warning("console: " + Name + ": " + m.name + " returns no selector list");
      return nullptr;
    }
  }
  return nullptr;
}

}  // namespace gluebound
