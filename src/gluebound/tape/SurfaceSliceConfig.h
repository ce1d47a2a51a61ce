#pragma once

#include "platform/core/Asset.h"
#include "platform/math/Color.h"
#include "platform/physics/PhysicsLayers.h"

namespace gluebound {

/// How a `SurfaceSlice` casts its ring of rays and what its debug drawing shows (a data asset,
/// registered as "SurfaceSliceConfig").
class SurfaceSliceConfig : public gb::Asset {
public:
  int Rays = 50;                 ///< rays round the ring (one more is cast: the first again)
  float SphereCastRadius = 0.2f;
  float Bias = 0.2f;             ///< how far off the surface each point is lifted, along its normal
  int LineSmoothing = 1;         ///< half-width of the moving mean over the line; 0 leaves it as walked
  gb::LayerMask HitMask = 0;

  bool DrawLine = false;
  gb::Color LineColor{1, 1, 1, 1};
  bool DrawSurfaceHitPoints = false;
  gb::Color SurfaceHitColor{1, 1, 1, 1};
  float SurfaceHitRadius = 0.1f;
  bool DrawRays = false;
  gb::Color RaysColor{1, 1, 1, 1};
  bool DrawEmptyRays = false;
  gb::Color EmptyRaysColor{1, 1, 1, 1};
  bool DrawClosestPoint = false;
  gb::Color ClosestPointColor{1, 1, 1, 1};
};

}  // namespace gluebound
