/*
 * Holds what the slider and selector rows show and passes changes on to the property behind them.
 * Both read the property when built; later the slider reads it back after each change, while the
 * selector's steps move only its own index until Action writes the choice.
 */
#include "gluebound/console/ConsoleControls.h"

#include <cstdio>

namespace gluebound {
namespace {

std::string TwoDecimals(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

}  // namespace

ConsoleSlider::ConsoleSlider(PropertyInfoCache& property)
    : ConsoleControl(property), nameText(property.Name), minValue(property.Command.min), maxValue(property.Command.max) {
  value = static_cast<float>(NumberOf(property.GetValue()).value_or(0.0));
  valueText = TwoDecimals(value);
}

void ConsoleSlider::SetValue(float v) {
  command->SetValue(v);
  // The slider shows what the property took (the clamped value).
  value = static_cast<float>(NumberOf(command->GetValue()).value_or(v));
  valueText = TwoDecimals(value);
}

ConsoleSelector::ConsoleSelector(PropertyInfoCache& property)
    : ConsoleControl(property), pairs(property.GetSelectorValues()), propertyName(property.Name) {
  const int current = static_cast<int>(NumberOf(property.GetValue()).value_or(-1.0));
  const int count = pairs ? static_cast<int>(pairs->Count()) : 0;
  // Anything outside the list, including the -1 that stands for no value, starts at the first
  // choice.
  index = current >= 0 && current < count ? current : 0;
  Refresh();
}

void ConsoleSelector::Refresh() {
  const bool any = pairs && pairs->Count() > 0;
  actionText = propertyName + " - " + (any ? pairs->NameAt(static_cast<std::size_t>(index)) : std::string());
}

void ConsoleSelector::Left() {
  const int count = pairs ? static_cast<int>(pairs->Count()) : 0;
  if (count <= 1) return;
  // Adding count keeps the remainder from going negative: from 0 of 3, (0 - 1 + 3) % 3 gives 2.
  index = (index - 1 + count) % count;
  Refresh();
}

void ConsoleSelector::Right() {
  const int count = pairs ? static_cast<int>(pairs->Count()) : 0;
  if (count <= 1) return;
  index = (index + 1) % count;
  Refresh();
}

void ConsoleSelector::Action() {
  const int count = pairs ? static_cast<int>(pairs->Count()) : 0;
  if (count <= 1) return;
  const std::any value = pairs->ValueAt(static_cast<std::size_t>(index));
  // Listeners run before the write, so one that reads the property here still sees the old value.
  actionExecuted.Raise(value);
  command->SetValue(value);
}

}  // namespace gluebound
