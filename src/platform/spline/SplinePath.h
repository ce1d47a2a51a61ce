#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace gb {

/// A point of a path at some percent of its length.
struct SplineSample {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};  ///< unit tangent in the walking direction
  double percent = 0;                   ///< 0 at the first control point, 1 at the last
};

/// A smooth curve through control points (Catmull-Rom), measured by arc length: a percent is a
/// fraction of the length, not of the control points, so equal steps of percent are equal steps
/// along the ground. Built once from its points; sampling and projection read a table of
/// `kStepsPerSegment` chords a segment.
class SplinePath {
public:
  static constexpr int kStepsPerSegment = 32;

  SplinePath() = default;
  explicit SplinePath(std::vector<glm::vec3> points);

  const std::vector<glm::vec3>& points() const { return _points; }
  /// Length of the path between two percents (the whole path by default).
  double Length(double from = 0, double to = 1) const;
  /// The sample at `percent` (clamped to [0, 1]).
  SplineSample Evaluate(double percent) const;
  /// The percent of the path point nearest to `point`.
  double Project(const glm::vec3& point) const;
  /// The percent `distance` units along the path from `fromPercent` (clamped to the path).
  double Travel(double fromPercent, double distance) const;

private:
  glm::vec3 CurvePoint(std::size_t segment, float t) const;
  double DistanceAt(double percent) const { return percent * _length; }
  /// Index i of the chord table with distance(i) <= d < distance(i + 1), and the fraction along it.
  std::size_t ChordAt(double distance, double& fraction) const;

  std::vector<glm::vec3> _points;
  std::vector<glm::vec3> _table;      // curve points at even parameter steps
  std::vector<double> _distances;     // arc length at each table point
  double _length = 0;
};

}  // namespace gb
