/*
 * Simulates a rope as a chain of points with no stored velocity and rebuilds its mesh every frame.
 * Start sizes the chain. Update pins the first point, drops the others and restores their spacing
 * from the top down, then pins the far end and restores the spacing from the bottom up. Draw turns
 * the resulting world points into ribbons in the object's local space.
 */
#include "gluebound/props/Rope.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Rope>("Rope")
                            .Field("Length", &Rope::Length)
                            .Field("Offset", &Rope::Offset)
                            .Field("Gravity", &Rope::Gravity)
                            .Field("RopeEnd", &Rope::RopeEnd)
                            .Field("Width", &Rope::Width);

/// `from` + the unit direction to `to` × `length`; a point on top of `from` stays there, so a
/// zero-length direction never turns into NaN.
glm::vec3 AtDistance(const glm::vec3& from, const glm::vec3& to, float length) {
  const glm::vec3 d = to - from;
  const float l = glm::length(d);
  // From (0, 0, 0) towards (0, -0.3, 0) with length 0.1, the factor is 0.1 / 0.3 and the result is
  // (0, -0.1, 0).
  return l > 0 ? from + d * (length / l) : from;
}
}  // namespace

void Rope::Start() {
  _points.clear();
  // Written as a negated comparison so that a NaN `Offset` is turned away as well.
  if (!(Offset > 0) || !std::isfinite(Length)) return;
  const double segments = std::ceil(static_cast<double>(Length) / Offset);
  if (!(segments >= 0) || segments > kMaxSegments) return;
  const auto n = static_cast<std::size_t>(segments);
  // A `Length` of 1 with an `Offset` of 0.1 gives 10 segments, hence 11 points with a `RopeEnd`
  // and 12 without.
  _points.assign(n + 1 + (RopeEnd ? 0 : 1), glm::vec3(0.0f));
  const glm::vec3 at = transform().position();
  for (std::size_t i = 0; i < n && i < _points.size(); ++i)
    _points[i] = at + glm::vec3(0, -1, 0) * Offset * static_cast<float>(i + 1);
}

void Rope::Update() {
  if (_points.empty()) return;
  const std::size_t last = _points.size() - 1;
  _points[0] = transform().position();
  const glm::vec3 fall(0, -Gravity * engine().time().deltaTime, 0);
  for (std::size_t i = 1; i <= last; ++i) {
    // The drop only bends the chain: the next line pulls the point back to `Offset` from its
    // predecessor, which this pass has already placed.
    _points[i] += fall;
    _points[i] = AtDistance(_points[i - 1], _points[i], Offset);
  }
  if (gb::GameObject* end = RopeEnd.Get()) _points[last] = end->transform().position();
  // Runs from last - 1 down to 1, so both end points keep their places. When the anchors are
  // further apart than the chain can reach, the gap is left between points 0 and 1.
  for (std::size_t i = last; i-- > 1;) _points[i] = AtDistance(_points[i + 1], _points[i], Offset);
  Draw();
}

void Rope::Draw() {
  auto* filter = gameObject().GetComponent<gb::MeshFilter>();
  if (!filter) return;
  if (!_mesh) _mesh = std::make_shared<gb::Mesh>();
  filter->mesh = _mesh;
  // Two crossed ribbons, so the rope reads from every side.
  const float half = Width * 0.5f;
  const glm::vec3 sides[2] = {{half, 0, 0}, {0, 0, half}};
  // Made again every frame: the lists are kept, so the rope asks the heap for nothing.
  std::vector<glm::vec3>& vertices = _vertices;
  std::vector<int>& triangles = _triangles;
  vertices.clear();
  triangles.clear();
  vertices.reserve(_points.size() * 4);
  for (int s = 0; s < 2; ++s) {
    const int base = static_cast<int>(vertices.size());
    for (const glm::vec3& p : _points) {
      const glm::vec3 local = transform().InverseTransformPoint(p);
      // The sideways shift is made after the conversion to local space, so the object's scale also
      // scales the drawn width.
      vertices.push_back(local - sides[s]);
      vertices.push_back(local + sides[s]);
    }
    for (int i = 0; i + 1 < static_cast<int>(_points.size()); ++i) {
      const int a = base + 2 * i;
      // Points i and i + 1 own the vertices a, a + 1 and a + 2, a + 3. The quad's two triangles
      // are listed twice with opposite winding, so the ribbon shows from both sides.
      triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3, a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
  }
  _mesh->Clear();
  _mesh->SetVertices(vertices);
  _mesh->SetTriangles(triangles);
  _mesh->RecalculateNormals();
  _mesh->RecalculateBounds();
}

}  // namespace gluebound
