#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/spline/SplinePath.h"
#include "platform/spline/SplineTrigger.h"

namespace gb {

/// A path placed in a scene: control points in world space and the trigger groups on it. The
/// path is built from `points` when first used and again on `Rebuild`.
class Spline : public Component {
public:
  std::vector<glm::vec3> points;

  void Awake() override { Rebuild(); }
  /// Builds the path from `points` as they are now.
  void Rebuild() { _path = SplinePath(points); }
  const SplinePath& path() const { return _path; }

  double CalculateLength(double from = 0, double to = 1) const { return _path.Length(from, to); }
  SplineSample Evaluate(double percent) const { return _path.Evaluate(percent); }
  double Project(const glm::vec3& point) const { return _path.Project(point); }

  std::vector<SplineTriggerGroup>& triggerGroups() { return _triggerGroups; }
  /// Replaces every trigger group; each group's triggers are kept sorted by their percent.
  void SetTriggerGroups(std::vector<SplineTriggerGroup> groups);
  /// Fires the triggers of the enabled groups crossed when moving from `from` to `to` (a trigger
  /// exactly at `to` is crossed, one exactly at `from` is not), in the order they are met. A
  /// fire-once trigger fires only the first time. Returns how many fired.
  int CheckTriggers(double from, double to);

private:
  SplinePath _path;
  std::vector<SplineTriggerGroup> _triggerGroups;
};

}  // namespace gb
