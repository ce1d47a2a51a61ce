#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace gb {

/// The scene's sun: a directional light shining along its object's +z. The renderer uses the
/// first active one; with shadows on it also draws the shadow map the lit shaders read.
class Light : public Component {
public:
  ~Light() override;

  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 0.8f;
  bool shadows = true;
  /// 0 = shadows invisible, 1 = shadowed surfaces get the ambient light only.
  float shadowStrength = 0.7f;

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class RenderWorld;
  class RenderWorld* _scene = nullptr;
};

}  // namespace gb
