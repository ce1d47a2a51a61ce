/*
 * Finds an outline with a ring of sphere casts and lays a polyline along it. `Solve` fills
 * `surfacePoints` and `surfaceColliders` in step, picks the point nearest `BestHitPoint` and gives
 * its index to `WalkLine`, which builds the two sides and joins them; `Smooth` then averages the
 * joined line in place. `GetLinePosition` reads that line and depends on `solved`, which `Solve`
 * sets last. In development builds `LateUpdate` draws the stored points and rays.
 */
#include "gluebound/tape/SurfaceSlice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gluebound/tape/SurfaceSliceConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryHit.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/DebugShapes.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<SurfaceSlice>("SurfaceSlice")
                            .Field("Config", &SurfaceSlice::Config)
                            .Field("BestHitPoint", &SurfaceSlice::BestHitPoint)
                            .Field("LeftPercent", &SurfaceSlice::LeftPercent)
                            .Field("RightPercent", &SurfaceSlice::RightPercent)
                            .Field("LineLength", &SurfaceSlice::LineLength)
                            .Field("CastRadius", &SurfaceSlice::CastRadius);

// Index `k` of a ring of `n` points, for any k.
std::size_t Wrap(long long k, std::size_t n) {
  // `%` keeps the sign of its left side, so the size is added before a second `%`: for k = -1 and
  // n = 5, -1 becomes 4. `n` must not be 0, which the two-point minimum in `Solve` ensures.
  const long long size = static_cast<long long>(n);
  return static_cast<std::size_t>(((k % size) + size) % size);
}

}  // namespace

void SurfaceSlice::Solve() {
  const SurfaceSliceConfig defaults;
  const SurfaceSliceConfig& config = Config ? *Config : defaults;
  // Every list belongs to this solve: colliders and line points left from an earlier one would
  // pair the line's points with the wrong colliders.
  surfacePoints.clear();
  surfaceColliders.clear();
  _rays.clear();
  // `Rays` divides the full turn below, so zero or less has to stop here.
  if (config.Rays <= 0) return;

  gb::PhysicsWorld& physics = gb::PhysicsWorld::Of(engine());
  const glm::vec3 centre = transform().position();
  for (int i = 0; i <= config.Rays; ++i) {
    // Sine goes to x and cosine to y, so the ring starts at local +y and turns towards +x. With 4
    // rays the origins are (0, R), (R, 0), (0, -R), (-R, 0) and (0, R) again, which closes the
    // ring.
    const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(config.Rays);
    const glm::vec3 origin = transform().TransformPoint({std::sin(angle) * CastRadius, std::cos(angle) * CastRadius, 0});
    gb::QueryHit hit;
    const bool found =
        physics.SphereCast(origin, config.SphereCastRadius, centre - origin, hit, CastRadius, config.HitMask);
    // A miss is stored as a ray ending at the centre, for drawing only. It adds no surface point,
    // so neighbours in `surfacePoints` may come from rays that were not next to each other.
    _rays.push_back({origin, found ? hit.point : centre, found});
    if (!found) continue;
    surfacePoints.push_back(hit.point + hit.normal * config.Bias);
    surfaceColliders.push_back(hit.collider);
  }
  if (surfacePoints.size() < 2) return;

  std::size_t nearest = 0;
  // The strict comparison keeps the lowest index on a tie, as when the closing ray repeats the
  // first one's hit.
  for (std::size_t i = 1; i < surfacePoints.size(); ++i)
    if (glm::distance(surfacePoints[i], BestHitPoint) < glm::distance(surfacePoints[nearest], BestHitPoint))
      nearest = i;
  _nearest = nearest;
  WalkLine(nearest);
  if (config.LineSmoothing > 0) Smooth();
  solved = true;
}

void SurfaceSlice::WalkLine(std::size_t nearest) {
  linePoints.clear();
  linePointsLeft.clear();
  linePointsRight.clear();
  lineColliders.clear();
  const std::size_t n = surfacePoints.size();
  // Bounds the walk where the length alone would not: coincident points have distance 0 and use up
  // none of it. A ring of 50 points allows 999 steps, one of 2000 allows 1999.
  const std::size_t maxSteps = std::max<std::size_t>(n, 1000) - 1;
  // Each step takes a pair of ring points, the next pair two on: one side walks up the ring,
  // the other down.
  auto walk = [&](float share, int direction, std::vector<glm::vec3>& out) {
    float remaining = LineLength * share;
    long long k = static_cast<long long>(nearest);
    for (std::size_t step = 0; step < maxSteps; ++step) {
      const glm::vec3& p = surfacePoints[Wrap(k, n)];
      const glm::vec3& q = surfacePoints[Wrap(k + direction, n)];
      const float d = glm::distance(p, q);
      // A pair is taken whole or not at all: with 0.5 remaining, a pair 0.3 apart fits and leaves
      // 0.2, and another 0.3 apart ends this side.
      if (d > remaining) break;
      out.push_back(p);
      out.push_back(q);
      lineColliders.push_back(surfaceColliders[Wrap(k, n)]);
      lineColliders.push_back(surfaceColliders[Wrap(k + 1, n)]);
      remaining -= d;
      if (remaining <= 0) break;
      k += 2 * direction;
    }
  };
  walk(RightPercent, +1, linePointsRight);
  walk(LeftPercent, -1, linePointsLeft);
  // The left side is reversed so that the line runs from its far left end to its far right end.
  // Both sides start at the nearest point, which therefore stands twice in the middle: left P0,
  // P-1 and right P0, P1 give P-1, P0, P0, P1.
  linePoints.assign(linePointsLeft.rbegin(), linePointsLeft.rend());
  linePoints.insert(linePoints.end(), linePointsRight.begin(), linePointsRight.end());
}

void SurfaceSlice::Smooth() {
  const long long s = Config ? Config->LineSmoothing : SurfaceSliceConfig().LineSmoothing;
  const long long count = static_cast<long long>(linePoints.size());
  // In place and in order: each mean already sees the smoothed points before it.
  for (long long i = 1; i < count; ++i) {
    glm::vec3 sum(0.0f);
    int taken = 0;
    // The upper bound is exclusive, so a `LineSmoothing` of 1 averages a point with the one before
    // it. Values 0, 4, 8 become 0, 2, 5: (0 + 4) / 2 is 2, then (2 + 8) / 2 is 5. The first point
    // stays where it was.
    for (long long j = std::max(0LL, i - s); j < std::min(count, i + s); ++j, ++taken) sum += linePoints[j];
    if (taken > 0) linePoints[i] = sum / static_cast<float>(taken);
  }
}

glm::vec3 SurfaceSlice::GetLinePosition(float percent) const {
  if (!solved) {
    gb::Log::Error("Solve first!");
    return transform().position();
  }
  if (linePoints.empty()) return BestHitPoint;
  // NaN would pass through the clamp and make the index casts below undefined, so a value that is
  // not finite counts as 0.
  percent = std::isfinite(percent) ? std::clamp(percent, 0.0f, 1.0f) : 0.0f;
  // With 5 points and 0.6, `t` is 2.4, which gives the place 40% of the way from point 2 to point
  // 3. At 1 both indices are 4.
  const float t = static_cast<float>(linePoints.size() - 1) * percent;
  const std::size_t a = static_cast<std::size_t>(std::floor(t));
  const std::size_t b = static_cast<std::size_t>(std::ceil(t));
  if (b >= linePoints.size()) return linePoints[a];
  return glm::mix(linePoints[a], linePoints[b], std::clamp(t - std::trunc(t), 0.0f, 1.0f));
}

void SurfaceSlice::LateUpdate() {
#ifdef GLUEBOUND_DEVELOPMENT
  if (!solved || !Config) return;
  const SurfaceSliceConfig& c = *Config;
  gb::DebugShapes& shapes = gb::DebugShapes::Of(engine());
  if (c.DrawSurfaceHitPoints)
    for (const glm::vec3& p : surfacePoints) shapes.AddSphere(p, c.SurfaceHitRadius, c.SurfaceHitColor);
  if (c.DrawLine)
    for (std::size_t i = 1; i < linePoints.size(); ++i) shapes.AddLine(linePoints[i - 1], linePoints[i], c.LineColor);
  // A solve that stops early empties `surfacePoints` but leaves `_nearest` as it was, hence the
  // range check.
  if (c.DrawClosestPoint && _nearest < surfacePoints.size())
    shapes.AddSphere(surfacePoints[_nearest], c.SurfaceHitRadius * 1.5f, c.ClosestPointColor);
  for (const Ray& ray : _rays) {
    if (ray.hit && c.DrawRays) shapes.AddLine(ray.from, ray.to, c.RaysColor);
    if (!ray.hit && c.DrawEmptyRays) shapes.AddLine(ray.from, ray.to, c.EmptyRaysColor);
  }
  shapes.AddSphere(BestHitPoint, 2 * c.SurfaceHitRadius, c.ClosestPointColor);
#endif
}

}  // namespace gluebound
