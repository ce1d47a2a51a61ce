#pragma once

#include <string>

#include "gluebound/framework/helpers/Range.h"
#include "platform/core/Component.h"

namespace gluebound {

/// Rings the level with clouds: `Count` + 1 copies of `Prefab` (the first and last at the same
/// angle) as children, each `Radius` out (two draws, for an oval), `RndY` up or down from the
/// template's height and scaled by a `Scale` draw; the ring turns `Speed` degrees a second and
/// every cloud faces the main camera. The draws come from a source of its own, so the sky looks
/// the same every load and the game's random sequence is not moved by it. Registered as "Clouds".
class Clouds : public gb::Component {
public:
  std::string Prefab;
  int Count = 50;
  Range Radius{150, 250};
  float Speed = 1;
  Range Scale{0.5f, 6};
  Range RndY{-15, 50};

  void OnEnable() override;
  void Update() override;

private:
  void Spawn();
  bool _spawned = false;
};

}  // namespace gluebound
