#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace gb {

/// The light and air of a scene: ambient colour, linear fog and the sky drawn behind everything.
struct RenderSettings {
  Color ambientColor{0.5f, 0.55f, 0.65f, 1.0f};
  bool fog = false;
  Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  float fogStart = 30.0f;
  float fogEnd = 120.0f;
  /// A "Sky" material ("_Color1" bottom, "_Color2" top); none: the clear colour.
  std::shared_ptr<Material> skybox;
};

}  // namespace gb
