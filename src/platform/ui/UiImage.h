#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/ImageFill.h"

namespace gb {

/// A rectangle of colour, or of a sprite tinted by `color`; a `filled` image shows only
/// `fillAmount` of itself (see `FilledPolygon`). `raycastTarget` makes it catch the pointer.
class UiImage : public Component {
public:
  /// A sprite of the interface atlas by name (empty: the plain colour). The draw pass knows
  /// "coin" and "circle" as drawn shapes.
  std::string sprite;
  Color color{1, 1, 1, 1};
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  bool fillFromEnd = false;
  /// Rounds the corners by this many canvas units (buttons and panels).
  float cornerRadius = 0.0f;
  bool raycastTarget = true;
  /// `sprite` is a picture file under the asset root (an item's thumbnail), drawn tinted by
  /// `color` where the draw pass has pictures (`SetInterfacePictures`); else the plain colour.
  /// Filled images stay plain.
  bool picture = false;
};

}  // namespace gb
