#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace gb {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// A line (or lines: "\n" breaks) of text in the interface font, with rich-text tags when
/// `richText` is on (see `ParseRichText`). `autoSize` shrinks the font between `minFontSize` and
/// `fontSize` until the text fits its rectangle. Text does not catch the pointer unless
/// `raycastTarget` is set. With `outlineWidth` above 0 each glyph is drawn first in `outlineColor`
/// around its place, so light text reads on a light ground (a caption on grass).
class UiText : public Component {
public:
  std::string text;
  float fontSize = 48.0f;  ///< canvas units
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  bool richText = true;
  bool autoSize = false;
  float minFontSize = 12.0f;
  bool raycastTarget = false;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  ///< canvas units around each glyph; 0: no outline
};

}  // namespace gb
