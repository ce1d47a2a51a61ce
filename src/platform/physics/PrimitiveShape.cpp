#include "platform/physics/PrimitiveShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gb {
namespace {

constexpr float kNoHit = std::numeric_limits<float>::infinity();

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  if (len2 <= 0.0f) return a;
  float s = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * s;
}

// Entry distance of a ray into a ball, or kNoHit. A ray starting inside enters at 0.
float RayBall(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
  glm::vec3 m = o - c;
  float b = glm::dot(m, d);
  float cc = glm::dot(m, m) - r * r;
  if (cc > 0.0f && b > 0.0f) return kNoHit;
  float disc = b * b - cc;
  if (disc < 0.0f) return kNoHit;
  return std::max(0.0f, -b - std::sqrt(disc));
}

// Entry distance of a ray into a capsule (the union of a finite cylinder and two balls), so
// the first touch is the nearest of the three entries.
float RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, float r) {
  float best = std::min(RayBall(o, d, a, r), RayBall(o, d, b, r));
  glm::vec3 ba = b - a, oa = o - a;
  float baba = glm::dot(ba, ba);
  float bard = glm::dot(ba, d);
  float baoa = glm::dot(ba, oa);
  float rdoa = glm::dot(d, oa);
  float oaoa = glm::dot(oa, oa);
  float qa = baba - bard * bard;
  if (qa > 1e-12f * baba) {
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oaoa - baoa * baoa - r * r * baba;
    float h = qb * qb - qa * qc;
    if (h >= 0.0f) {
      float t = (-qb - std::sqrt(h)) / qa;
      float y = baoa + t * bard;
      if (t >= 0.0f && y > 0.0f && y < baba) best = std::min(best, t);
    }
  }
  return best;
}

// Slab entry of a ray into an axis-aligned box around the origin; `enterAxis` is the axis of
// the face it entered through.
float RayAabb(const glm::vec3& o, const glm::vec3& d, const glm::vec3& half, int& enterAxis) {
  float tEnter = 0.0f, tExit = kNoHit;
  enterAxis = -1;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-20f) {
      if (o[k] < -half[k] || o[k] > half[k]) return kNoHit;
      continue;
    }
    float inv = 1.0f / d[k];
    float t0 = (-half[k] - o[k]) * inv, t1 = (half[k] - o[k]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tEnter) {
      tEnter = t0;
      enterAxis = k;
    }
    tExit = std::min(tExit, t1);
    if (tEnter > tExit) return kNoHit;
  }
  return tEnter;
}

bool SweepBox(const PrimitiveShape& s, const glm::vec3& origin, const glm::vec3& direction, float radius,
              float maxDistance, SweepContact& contact) {
  glm::mat3 inv = glm::transpose(s.basis);
  glm::vec3 o = inv * (origin - s.position);
  glm::vec3 d = inv * direction;
  const glm::vec3& h = s.halfExtents;
  // The swept sphere touches the box where its centre enters the box rounded by the radius.
  // That shape lies inside the box grown by the radius on every side; where the ray enters the
  // grown box within a face's own rectangle, that is the touch. Otherwise it is on an edge or a
  // corner: the rounded box's edges are capsules whose end balls are its corners.
  int axis = -1;
  float t = RayAabb(o, d, h + glm::vec3(radius), axis);
  if (t == kNoHit || t > maxDistance) return false;
  glm::vec3 p = o + d * t;
  glm::vec3 normal{0.0f};
  // A start inside the grown box (axis -1) but outside the rounded one is near an edge.
  bool onFace = axis >= 0;
  for (int k = 0; k < 3 && onFace; ++k)
    if (k != axis && std::abs(p[k]) > h[k]) onFace = false;
  if (onFace) {
    normal[axis] = p[axis] > 0.0f ? 1.0f : -1.0f;
  } else {
    if (radius <= 0.0f) return false;  // a ray that enters no face misses a sharp box
    t = kNoHit;
    glm::vec3 nearA{0.0f}, nearB{0.0f};
    for (int k = 0; k < 3; ++k) {
      int u = (k + 1) % 3, v = (k + 2) % 3;
      for (int corner = 0; corner < 4; ++corner) {
        glm::vec3 a{0.0f};
        a[u] = (corner & 1) ? h[u] : -h[u];
        a[v] = (corner & 2) ? h[v] : -h[v];
        glm::vec3 b = a;
        a[k] = -h[k];
        b[k] = h[k];
        float te = RayCapsule(o, d, a, b, radius);
        if (te < t) {
          t = te;
          nearA = a;
          nearB = b;
        }
      }
    }
    if (t == kNoHit || t > maxDistance) return false;
    p = o + d * t;
    normal = glm::normalize(p - ClosestOnSegment(p, nearA, nearB));
  }
  glm::vec3 worldNormal = s.basis * normal;
  contact.distance = t;
  contact.normal = worldNormal;
  contact.point = origin + direction * t - worldNormal * radius;
  return true;
}

}  // namespace

glm::vec3 PrimitiveShape::SegmentStart() const { return position - basis[axis] * halfHeight; }
glm::vec3 PrimitiveShape::SegmentEnd() const { return position + basis[axis] * halfHeight; }

namespace primitive {

bool SphereOverlaps(const PrimitiveShape& s, const glm::vec3& center, float radius) {
  switch (s.kind) {
    case PrimitiveShape::Kind::Sphere: {
      glm::vec3 d = center - s.position;
      float r = s.radius + radius;
      return glm::dot(d, d) <= r * r;
    }
    case PrimitiveShape::Kind::Capsule: {
      glm::vec3 d = center - ClosestOnSegment(center, s.SegmentStart(), s.SegmentEnd());
      float r = s.radius + radius;
      return glm::dot(d, d) <= r * r;
    }
    case PrimitiveShape::Kind::Box: {
      glm::vec3 local = glm::transpose(s.basis) * (center - s.position);
      glm::vec3 d = local - glm::clamp(local, -s.halfExtents, s.halfExtents);
      return glm::dot(d, d) <= radius * radius;
    }
  }
  return false;
}

bool SweepSphere(const PrimitiveShape& s, const glm::vec3& origin, const glm::vec3& direction, float radius,
                 float maxDistance, SweepContact& contact) {
  if (SphereOverlaps(s, origin, radius)) return false;
  if (s.kind == PrimitiveShape::Kind::Box) return SweepBox(s, origin, direction, radius, maxDistance, contact);
  glm::vec3 a = s.position, b = s.position;
  if (s.kind == PrimitiveShape::Kind::Capsule) {
    a = s.SegmentStart();
    b = s.SegmentEnd();
  }
  float t = s.kind == PrimitiveShape::Kind::Sphere ? RayBall(origin, direction, a, s.radius + radius)
                                                   : RayCapsule(origin, direction, a, b, s.radius + radius);
  if (t == kNoHit || t > maxDistance) return false;
  glm::vec3 at = origin + direction * t;
  glm::vec3 normal = glm::normalize(at - ClosestOnSegment(at, a, b));
  contact.distance = t;
  contact.normal = normal;
  contact.point = at - normal * radius;
  return true;
}

glm::vec3 ClosestPoint(const PrimitiveShape& s, const glm::vec3& point) {
  switch (s.kind) {
    case PrimitiveShape::Kind::Box: {
      glm::vec3 local = glm::transpose(s.basis) * (point - s.position);
      return s.position + s.basis * glm::clamp(local, -s.halfExtents, s.halfExtents);
    }
    case PrimitiveShape::Kind::Sphere:
    case PrimitiveShape::Kind::Capsule: {
      glm::vec3 core = s.kind == PrimitiveShape::Kind::Sphere
                           ? s.position
                           : ClosestOnSegment(point, s.SegmentStart(), s.SegmentEnd());
      glm::vec3 d = point - core;
      float len2 = glm::dot(d, d);
      if (len2 <= s.radius * s.radius) return point;
      return core + d * (s.radius / std::sqrt(len2));
    }
  }
  return point;
}

}  // namespace primitive
}  // namespace gb
