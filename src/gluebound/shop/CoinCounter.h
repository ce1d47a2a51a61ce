#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class UiText;
}

namespace gluebound {

/// A value label that can pulse: `SetValue` writes the number (default number format) into
/// `currencyText`, and with `bump` scales the label's object up and back. No game flow uses it at
/// present. Registered as "CoinCounter".
class CoinCounter : public gb::Component {
public:
  gb::Ref<gb::UiText> currencyText;

  void SetValue(float v);
  void SetValue(float v, bool bump);
  float value() const { return _value; }

  /// The pulse: 1.2 times the scale and back over 0.2 s.
  void Bump();

private:
  float _value = 0;
};

}  // namespace gluebound
