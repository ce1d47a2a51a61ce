#include "gluebound/shop/CoinCounter.h"

#include <string>

#include "gluebound/framework/saves/SaveFormat.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<CoinCounter>("CoinCounter").Field("currencyText", &CoinCounter::currencyText);

constexpr float kBumpScale = 1.2f;
constexpr float kBumpSeconds = 0.1f;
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
  if (bump) Bump();
}

void CoinCounter::Bump() {
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  gb::Transform& scaled = transform();
  tweens.Kill(gameObject(), /*complete=*/true);
  tweens.DOScale(scaled, scaled.localScale() * kBumpScale, kBumpSeconds).SetLoops(2, gb::LoopType::Yoyo);
}

}  // namespace gluebound
