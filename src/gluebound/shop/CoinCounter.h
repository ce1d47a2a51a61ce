#pragma once

#include "gluebound/effects/Bumpable.h"
#include "platform/core/Ref.h"

namespace gb {
class UiText;
}

namespace gluebound {

/// A value label that can pulse: `SetValue` writes the number (default number format) into
/// `currencyText`, and with `bump` bumps the label's object (`Bumpable`). The screen kit's coin
/// display; no game flow uses it at present. Registered as "CoinCounter".
class CoinCounter : public Bumpable {
public:
  gb::Ref<gb::UiText> currencyText;

  void SetValue(float v);
  void SetValue(float v, bool bump);
  float value() const { return _value; }

private:
  float _value = 0;
};

}  // namespace gluebound
