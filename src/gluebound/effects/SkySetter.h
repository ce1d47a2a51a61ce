#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace gb {
class MaterialAsset;
struct ReflectionCube;
}  // namespace gb

namespace gluebound {

/// Sets the scene's sky (a two-colour "Sky" material, `Bottom` at the horizon and `Top` above),
/// its ambient light, and a reflection cube baked from the origin by a camera that sees only the
/// sky; again whenever the active scene changes. Registered as "SkySetter".
class SkySetter : public gb::Component {
public:
  gb::MaterialAsset* SkyCacheMat = nullptr;
  /// The reflection cube's face size in pixels.
  int SkyCacheCube = 64;
  gb::Color Top{0.38f, 0.66f, 0.98f, 1};
  gb::Color Bottom{0.86f, 0.93f, 1.0f, 1};
  gb::Color Ambient{0.5f, 0.55f, 0.65f, 1};
  bool Realtime = false;  ///< not used

  ~SkySetter() override;
  void OnEnable() override;
  void UpdateSky();

  /// The cube the last update baked.
  const std::shared_ptr<gb::ReflectionCube>& cube() const { return _cube; }

private:
  bool _subscribed = false;
  int _listener = 0;
  std::shared_ptr<gb::ReflectionCube> _cube;
};

}  // namespace gluebound
