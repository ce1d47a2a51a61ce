/*
 * Stores the number first and writes the label second, so `value()` is right even without a label.
 */
#include "gluebound/shop/CoinCounter.h"

#include <string>

#include "gluebound/framework/saves/SaveFormat.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered =
    gb::RegisterType<CoinCounter>("CoinCounter").Base<Bumpable>().Field("currencyText", &CoinCounter::currencyText);
}  // namespace

void CoinCounter::SetValue(float v) {
  _value = v;
  if (!currencyText) return;
  // The shortest text that reads back as the value: "3", "12.5", "1E+07".
  std::string text;
  SaveFormat::AppendFloat(text, v);
  currencyText->text = std::move(text);
}

void CoinCounter::SetValue(float v, bool bump) {
  SetValue(v);
  // The pulse follows the text change and does not depend on `currencyText` being set.
  if (bump) Bump();
}

}  // namespace gluebound
