#pragma once

#include "platform/math/Color.h"

namespace gluebound {

/// How the screen kit's message line draws a message: font size in canvas units and colour.
struct ProtoUIFontOptions {
  float size = 64;
  gb::Color color{1, 1, 1, 1};

  ProtoUIFontOptions() = default;
  /// White text of `size`. Explicit, so that a message's duration never turns into options.
  explicit ProtoUIFontOptions(float fontSize) : size(fontSize) {}
  /// Text of size 64 in `fontColor`.
  explicit ProtoUIFontOptions(const gb::Color& fontColor) : color(fontColor) {}
  ProtoUIFontOptions(const gb::Color& fontColor, float fontSize) : size(fontSize), color(fontColor) {}
};

}  // namespace gluebound
