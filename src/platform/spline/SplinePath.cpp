/*
 * Flattens the curve once, in the constructor, into points with their running arc length, and
 * answers queries from that table and the total length. Evaluate goes from percent to distance to
 * chord through ChordAt; Project goes back from a point to the nearest chord and its percent.
 */
#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <limits>

namespace gb {

// Both tables grow together: three control points make two segments and 1 + 2 * 32 = 65 entries. A
// single point gives one entry and length 0.
SplinePath::SplinePath(std::vector<glm::vec3> points) : _points(std::move(points)) {
  if (_points.empty()) return;
  _table.push_back(_points.front());
  _distances.push_back(0);
  for (std::size_t s = 0; s + 1 < _points.size(); ++s)
    for (int i = 1; i <= kStepsPerSegment; ++i) {
      glm::vec3 p = CurvePoint(s, static_cast<float>(i) / kStepsPerSegment);
      _distances.push_back(_distances.back() + glm::length(p - _table.back()));
      _table.push_back(p);
    }
  _length = _distances.back();
}

// Runs from `_points[segment]` at t = 0 to the next point at t = 1, so `segment + 1` must be a
// valid index. With only two points, both mirrored ends make it a straight line.
glm::vec3 SplinePath::CurvePoint(std::size_t segment, float t) const {
  // The ends are mirrored so that the curve leaves the first point and reaches the last one
  // heading straight at its neighbour.
  const glm::vec3& p1 = _points[segment];
  const glm::vec3& p2 = _points[segment + 1];
  glm::vec3 p0 = segment > 0 ? _points[segment - 1] : 2.0f * p1 - p2;
  glm::vec3 p3 = segment + 2 < _points.size() ? _points[segment + 2] : 2.0f * p2 - p1;
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

std::size_t SplinePath::ChordAt(double distance, double& fraction) const {
  fraction = 0;
  if (_table.size() < 2) return 0;
  distance = std::clamp(distance, 0.0, _length);
  // With distances 0, 1, 3, a distance of 2 finds entry 2 and yields chord 1 at fraction 0.5. The
  // full length 3 finds no larger entry, and the clamp brings it back to chord 1 at fraction 1.
  auto upper = std::upper_bound(_distances.begin(), _distances.end(), distance);
  std::size_t i = static_cast<std::size_t>(upper - _distances.begin());
  i = std::clamp<std::size_t>(i, 1, _distances.size() - 1) - 1;
  double chord = _distances[i + 1] - _distances[i];
  fraction = chord > 0 ? (distance - _distances[i]) / chord : 0;
  fraction = std::clamp(fraction, 0.0, 1.0);
  return i;
}

double SplinePath::Length(double from, double to) const {
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, 0.0, 1.0);
  // The order of the ends does not matter: 0.75 to 0.25 gives half the length.
  return std::abs(to - from) * _length;
}

SplineSample SplinePath::Evaluate(double percent) const {
  SplineSample sample;
  percent = std::clamp(percent, 0.0, 1.0);
  sample.percent = percent;
  if (_table.empty()) return sample;
  if (_table.size() < 2 || _length <= 0) {
    sample.position = _table.front();
    return sample;
  }
  double fraction;
  std::size_t i = ChordAt(DistanceAt(percent), fraction);
  const glm::vec3 a = _table[i], b = _table[i + 1];
  sample.position = a + (b - a) * static_cast<float>(fraction);
  glm::vec3 d = b - a;
  // Coinciding points have no direction, so the sample keeps its default forward instead of
  // normalizing a zero vector.
  if (glm::dot(d, d) > 0) sample.forward = glm::normalize(d);
  return sample;
}

double SplinePath::Project(const glm::vec3& point) const {
  if (_table.size() < 2 || _length <= 0) return 0;
  double best = std::numeric_limits<double>::max();
  double bestDistance = 0;
  for (std::size_t i = 0; i + 1 < _table.size(); ++i) {
    glm::vec3 a = _table[i], ab = _table[i + 1] - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    glm::vec3 nearest = a + ab * t;
    double d2 = glm::dot(point - nearest, point - nearest);
    // The strict comparison leaves a tie with the chord nearer the start.
    if (d2 < best) {
      best = d2;
      bestDistance = _distances[i] + (_distances[i + 1] - _distances[i]) * t;
    }
  }
  return bestDistance / _length;
}

double SplinePath::Travel(double fromPercent, double distance) const {
  if (_length <= 0) return std::clamp(fromPercent, 0.0, 1.0);
  // A negative distance goes back. On a path of length 20, 5 units from 0.5 give 0.75.
  return std::clamp(fromPercent + distance / _length, 0.0, 1.0);
}

}  // namespace gb
