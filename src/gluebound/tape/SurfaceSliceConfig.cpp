/*
 * Makes the settings of `SurfaceSlice` known to the type registry by name; the class itself is
 * plain data with defaults and has no other code here.
 */
#include "gluebound/tape/SurfaceSliceConfig.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
// The constant exists for its initialiser, which does the registering during static
// initialisation. Each string is tied to its member by a pointer, so renaming a member leaves the
// registered name unchanged. `Rays` and `LineSmoothing` are registered without the pair of numbers
// some floats get; `SurfaceSlice::Solve` itself stops at `Rays` of 0 or less and smooths only when
// `LineSmoothing` is above 0.
const bool registered = gb::RegisterType<SurfaceSliceConfig>("SurfaceSliceConfig")
                            .Field("Rays", &SurfaceSliceConfig::Rays)
                            .Field("SphereCastRadius", &SurfaceSliceConfig::SphereCastRadius, 0, 1000)
                            .Field("Bias", &SurfaceSliceConfig::Bias, -1000, 1000)
                            .Field("LineSmoothing", &SurfaceSliceConfig::LineSmoothing)
                            .Field("HitMask", &SurfaceSliceConfig::HitMask)
                            .Field("DrawLine", &SurfaceSliceConfig::DrawLine)
                            .Field("LineColor", &SurfaceSliceConfig::LineColor)
                            .Field("DrawSurfaceHitPoints", &SurfaceSliceConfig::DrawSurfaceHitPoints)
                            .Field("SurfaceHitColor", &SurfaceSliceConfig::SurfaceHitColor)
                            .Field("SurfaceHitRadius", &SurfaceSliceConfig::SurfaceHitRadius, 0, 1000)
                            .Field("DrawRays", &SurfaceSliceConfig::DrawRays)
                            .Field("RaysColor", &SurfaceSliceConfig::RaysColor)
                            .Field("DrawEmptyRays", &SurfaceSliceConfig::DrawEmptyRays)
                            .Field("EmptyRaysColor", &SurfaceSliceConfig::EmptyRaysColor)
                            .Field("DrawClosestPoint", &SurfaceSliceConfig::DrawClosestPoint)
                            .Field("ClosestPointColor", &SurfaceSliceConfig::ClosestPointColor);
}  // namespace

}  // namespace gluebound
