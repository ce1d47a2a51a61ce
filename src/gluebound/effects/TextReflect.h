#pragma once

#include <string>

#include "platform/core/Component.h"

namespace gb {
class Asset;
}

namespace gluebound {

/// Shows a value of a data asset in the text beside it: when first enabled, reads `Property`
/// (names joined by ".", each a readable property or a registered field, see
/// `gb::RegisterReadable`) from `Object` and puts its text form in place of every `Tag` in the
/// sibling `UiText`. A name that is neither logs "Properties path is not correct" and leaves the
/// text alone. Registered as "TextReflect".
class TextReflect : public gb::Component {
public:
  std::string Tag;
  gb::Asset* Object = nullptr;
  std::string Property;

  void Start() override;
};

}  // namespace gluebound
