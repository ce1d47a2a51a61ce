#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace gb {

/// The light and air of a scene as written in its file: when enabled it puts its ambient colour,
/// fog and sky gradient into the engine's render settings (`RenderWorld::settings`). The
/// defaults are the game's art direction, so a scene needs only the values it changes.
class SceneLighting : public Component {
public:
  Color ambientColor{0.5f, 0.55f, 0.65f, 1.0f};
  bool fog = true;
  Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  float fogStart = 30.0f;
  float fogEnd = 120.0f;
  /// The sky at the horizon ("_Color1") and overhead ("_Color2").
  Color skyHorizon{0.86f, 0.93f, 1.0f, 1.0f};
  Color skyTop{0.38f, 0.66f, 0.98f, 1.0f};

  void OnEnable() override;
};

}  // namespace gb
