#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace gb {

/// A stretch of text that draws with one look, or one inline sprite.
struct TextRun {
  std::string text;      ///< UTF-8; empty for a sprite
  Color color;
  bool bold = false;
  float sizeScale = 1.0f;  ///< times the text's font size
  int sprite = -1;         ///< the inline sprite's index (0 is the coin), -1 for text

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Splits interface text at its rich-text tags: `<color=#RRGGBB>` / `<color=#RRGGBBAA>` /
/// `<color=red>` ... `</color>`, `<b>` ... `</b>`, `<size=75%>` / `<size=40>` (canvas units against
/// `baseSize`) ... `</size>`, and `<sprite index=0>` / `<sprite=0>`. Tags nest; a closing tag ends
/// the innermost open tag of its kind. Anything that is not a well-formed known tag, and a closing
/// tag with nothing open, is kept as literal text: text comes from data files and translations, so
/// a typo shows up on screen instead of swallowing the line. Neighbouring runs with the same look
/// are merged.
std::vector<TextRun> ParseRichText(std::string_view source, Color baseColor, float baseSize = 1.0f);

}  // namespace gb
