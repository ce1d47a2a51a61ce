#pragma once

#include <string>

#include "gluebound/ui/ProtoUIFontOptions.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class UiText;
}

namespace gluebound {

/// The screen kit's message line: a label that pops in (0.3 to full size over 0.12 s), stays for a
/// while or until hidden, and pops out. Registered as "SimpleMessage".
class SimpleMessage : public gb::Component {
public:
  gb::Ref<gb::UiText> _textfield;  ///< its label; the first text below it when not set

  /// Shows `message` for `duration` seconds (0 or less: until `Hide`), its pivot at
  /// `verticalAlignment` from the top (0 top, 0.5 middle, 1 bottom), in `options`' size and colour.
  void Show(const std::string& message, float duration, float verticalAlignment, const ProtoUIFontOptions& options);
  void Hide();

  void OnEnable() override;
  void Update() override;

  float elapsedTime() const { return _elapsedTime; }

private:
  gb::UiText* Label();

  float _elapsedTime = 0;
  bool _labelTaken = false;
};

}  // namespace gluebound
