#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace gb {
class Collider;
}

namespace gluebound {

class SurfaceSliceConfig;

/// A level designer's aid: where a strip of tape laid across a surface would lie. A flat ring of
/// sphere casts (in the object's local x-y plane, `CastRadius` out, each aimed at the object's
/// position) finds the outline of what the object sits in; from the outline point nearest
/// `BestHitPoint` a line is walked `LineLength` x `RightPercent` one way round and `LineLength` x
/// `LeftPercent` the other. Nothing in play calls it; `tools/slice` and the debug drawing show it.
/// Registered as "SurfaceSlice".
class SurfaceSlice : public gb::Component {
public:
  SurfaceSliceConfig* Config = nullptr;
  glm::vec3 BestHitPoint{0.0f};
  float LeftPercent = 0;
  float RightPercent = 0;
  float LineLength = 0;
  float CastRadius = 5;

  bool solved = false;
  std::vector<glm::vec3> surfacePoints, linePoints, linePointsLeft, linePointsRight;
  std::vector<gb::Collider*> surfaceColliders, lineColliders;

  /// Casts the ring and walks the line. Fewer than two surface points keep the last result.
  void Solve();
  /// The line has more than one point.
  bool LineFound() const { return linePoints.size() > 1; }
  /// The colliders under the line.
  std::vector<gb::Collider*> HitColliders() const { return lineColliders; }
  /// The point `percent` (0..1, clamped) of the way along the line. Before a successful `Solve`
  /// it logs "Solve first!" and answers the slice's own position; a solved but empty line
  /// answers `BestHitPoint`.
  glm::vec3 GetLinePosition(float percent) const;

  /// Development builds: the last solve's points, line and rays over the scene.
  void LateUpdate() override;

private:
  struct Ray {
    glm::vec3 from, to;
    bool hit;
  };
  void WalkLine(std::size_t nearest);
  void Smooth();

  std::vector<Ray> _rays;  // the last solve's casts, for the debug drawing
  std::size_t _nearest = 0;
};

}  // namespace gluebound
