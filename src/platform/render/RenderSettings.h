#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace gb {

/// A cube of the sky around a point, for shiny surfaces to reflect: baked by a camera that sees
/// only the sky. Each bake raises `version`; the GL drawer renders the faces again when it sees a
/// version it has not drawn (headless, the bakes are only counted).
struct ReflectionCube {
  int faceSize = 64;
  glm::vec3 bakedFrom{0.0f};
  int version = 0;
};

/// The light and air of a scene: ambient colour, linear fog and the sky drawn behind everything.
struct RenderSettings {
  Color ambientColor{0.5f, 0.55f, 0.65f, 1.0f};
  bool fog = false;
  Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  float fogStart = 30.0f;
  float fogEnd = 120.0f;
  /// A "Sky" material ("_Color1" bottom, "_Color2" top); none: the clear colour.
  std::shared_ptr<Material> skybox;
  /// The reflections of shiny surfaces; none: they reflect nothing.
  std::shared_ptr<ReflectionCube> reflection;
};

}  // namespace gb
