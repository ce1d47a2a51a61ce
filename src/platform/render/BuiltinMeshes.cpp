/*
 * Builds six primitive meshes and finds them by name or shape. Flat shapes come from AddFace
 * grids; round ones list rings that AddRevolution joins into bands. Both append to a Builder,
 * whose Finish hands the arrays to a new Mesh. One winding holds throughout: for a triangle a, b,
 * c, cross(b - a, c - a) points outwards, so changing a corner order or an axis pair alone turns
 * faces inside out. BuiltinMesh keeps one result of MakeBuiltinMesh per shape.
 */
#include "platform/render/BuiltinMeshes.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace gb {
namespace {

// Add grows the three vertex arrays together, so one index addresses a position, its normal and
// its UV.
struct Builder {
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec2> uv;
  std::vector<int> triangles;

  int Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& t) {
    vertices.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<int>(vertices.size()) - 1;
  }
  // Corners go round the edge in order; the two triangles share the diagonal from a to c.
  void Quad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }

  std::shared_ptr<Mesh> Finish() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(uv);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
  }
};

// A grid facing `normal`, spanning `right` and `up` around `centre`.
void AddFace(Builder& b, glm::vec3 centre, glm::vec3 right, glm::vec3 up, int cells) {
  // The order of the product matters: right = x and up = y give -z, the side that the winding
  // below also faces.
  glm::vec3 normal = glm::normalize(glm::cross(up, right));
  // Indices count from here, since earlier faces may already be in the builder.
  int first = static_cast<int>(b.vertices.size());
  for (int y = 0; y <= cells; ++y)
    for (int x = 0; x <= cells; ++x) {
      glm::vec2 t{static_cast<float>(x) / cells, static_cast<float>(y) / cells};
      b.Add(centre + right * (t.x - 0.5f) + up * (t.y - 0.5f), normal, t);
    }
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x) {
      // A row holds cells + 1 vertices. With 10 cells, x = 3 and y = 2 give first + 25, and the
      // quad joins offsets 25, 36, 37 and 26.
      int i = first + y * (cells + 1) + x;
      b.Quad(i, i + cells + 1, i + cells + 2, i + 1);
    }
}

// Each face adds its own four corners, 24 in all, because a corner shared between faces could hold
// only one normal.
std::shared_ptr<Mesh> Cube() {
  Builder b;
  const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  AddFace(b, -z * 0.5f, x, y, 1);
  AddFace(b, z * 0.5f, -x, y, 1);
  AddFace(b, x * 0.5f, z, y, 1);
  AddFace(b, -x * 0.5f, -z, y, 1);
  AddFace(b, y * 0.5f, x, z, 1);
  AddFace(b, -y * 0.5f, x, -z, 1);
  return b.Finish();
}

// A surface of revolution around y: rings of (radius, height) with their normals' (radial, y).
struct Ring {
  float radius, height, normalRadial, normalY, v;
};

// Rings must be listed from low to high, or the quads turn inwards. Neighbouring rings are joined,
// so n rings make n - 1 bands.
void AddRevolution(Builder& b, const std::vector<Ring>& rings, int segments) {
  int first = static_cast<int>(b.vertices.size());
  for (const Ring& r : rings)
    for (int s = 0; s <= segments; ++s) {
      // The last step repeats the first position with u = 1 instead of 0; without it the closing
      // strip would run the texture backwards.
      float a = glm::two_pi<float>() * static_cast<float>(s) / segments;
      glm::vec3 radial{std::sin(a), 0.0f, std::cos(a)};
      glm::vec3 n = glm::normalize(radial * r.normalRadial + glm::vec3(0, r.normalY, 0));
      b.Add(radial * r.radius + glm::vec3(0, r.height, 0), n, {static_cast<float>(s) / segments, r.v});
    }
  for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring)
    for (int s = 0; s < segments; ++s) {
      int i = first + static_cast<int>(ring) * (segments + 1) + s;
      b.Quad(i, i + 1, i + segments + 2, i + segments + 1);
    }
}

// Half a sphere's rings, from the equator (`equatorY`) to the pole in the direction `sign`.
void AddCap(std::vector<Ring>& rings, float radius, float equatorY, float sign, int steps, float v0, float v1) {
  for (int i = 0; i <= steps; ++i) {
    // Keeps the rings rising for both caps, as AddRevolution needs. With sign -1 and 8 steps, i =
    // 0 gives k = 8, the bottom pole, and i = 8 gives k = 0, the equator.
    int k = sign > 0 ? i : steps - i;
    float a = glm::half_pi<float>() * static_cast<float>(k) / steps;
    rings.push_back({radius * std::cos(a), equatorY + sign * radius * std::sin(a), std::cos(a), sign * std::sin(a),
                     v0 + (v1 - v0) * static_cast<float>(i) / steps});
  }
}

std::shared_ptr<Mesh> Sphere() {
  Builder b;
  std::vector<Ring> rings;
  AddCap(rings, 0.5f, 0.0f, -1.0f, 8, 0.0f, 0.5f);
  // Both caps include it; kept twice, it would add a band of no height. That leaves 9 + 9 - 1 = 17
  // rings.
  rings.pop_back();  // the equator once
  AddCap(rings, 0.5f, 0.0f, 1.0f, 8, 0.5f, 1.0f);
  AddRevolution(b, rings, 24);
  return b.Finish();
}

std::shared_ptr<Mesh> Capsule() {
  Builder b;
  std::vector<Ring> rings;
  // Both equators stay here, at -0.5 and 0.5: the band between them is the straight wall, taking v
  // from 0.25 to 0.75.
  AddCap(rings, 0.5f, -0.5f, -1.0f, 6, 0.0f, 0.25f);
  AddCap(rings, 0.5f, 0.5f, 1.0f, 6, 0.75f, 1.0f);
  AddRevolution(b, rings, 24);
  return b.Finish();
}

std::shared_ptr<Mesh> Cylinder() {
  Builder b;
  AddRevolution(b, {{0.5f, -1.0f, 1, 0, 0}, {0.5f, 1.0f, 1, 0, 1}}, 24);
  // Flat caps with their own normals, so the rims stay sharp.
  for (float sign : {-1.0f, 1.0f}) {
    int centre = b.Add({0, sign, 0}, {0, sign, 0}, {0.5f, 0.5f});
    int first = static_cast<int>(b.vertices.size());
    for (int s = 0; s <= 24; ++s) {
      float a = glm::two_pi<float>() * static_cast<float>(s) / 24;
      glm::vec2 c{std::sin(a), std::cos(a)};
      // Maps the unit circle into the UV square: s = 0 gives c = (0, 1) and so UV (0.5, 1).
      b.Add({c.x * 0.5f, sign, c.y * 0.5f}, {0, sign, 0}, c * 0.5f + 0.5f);
    }
    // Wound so that each cap turns the same face outwards as the walls.
    for (int s = 0; s < 24; ++s)
      b.triangles.insert(b.triangles.end(), {centre, sign > 0 ? first + s : first + s + 1, sign > 0 ? first + s + 1 : first + s});
  }
  return b.Finish();
}

std::shared_ptr<Mesh> Plane() {
  Builder b;
  // Up = z and right = x make the normal +y. Ten cells a side give 121 vertices.
  AddFace(b, {0, 0, 0}, {10, 0, 0}, {0, 0, 10}, 10);
  return b.Finish();
}

std::shared_ptr<Mesh> QuadMesh() {
  Builder b;
  AddFace(b, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1);
  return b.Finish();
}

}  // namespace

bool BuiltinShapeNamed(std::string_view name, BuiltinShape& shape) {
  constexpr std::array<std::pair<std::string_view, BuiltinShape>, 6> kShapes{{{"Cube", BuiltinShape::Cube},
                                                                              {"Sphere", BuiltinShape::Sphere},
                                                                              {"Capsule", BuiltinShape::Capsule},
                                                                              {"Cylinder", BuiltinShape::Cylinder},
                                                                              {"Plane", BuiltinShape::Plane},
                                                                              {"Quad", BuiltinShape::Quad}}};
  for (const auto& [shapeName, named] : kShapes) {
    // The match is exact, including case, and `shape` keeps its old value when no name fits.
    if (name != shapeName) continue;
    shape = named;
    return true;
  }
  return false;
}

std::shared_ptr<Mesh> MakeBuiltinMesh(BuiltinShape shape) {
  switch (shape) {
    case BuiltinShape::Cube: return Cube();
    case BuiltinShape::Sphere: return Sphere();
    case BuiltinShape::Capsule: return Capsule();
    case BuiltinShape::Cylinder: return Cylinder();
    case BuiltinShape::Plane: return Plane();
    case BuiltinShape::Quad: return QuadMesh();
  }
  // Reached only by a value outside the enumerators.
  return Cube();
}

const std::shared_ptr<Mesh>& BuiltinMesh(BuiltinShape shape) {
  static std::array<std::shared_ptr<Mesh>, 6> meshes;
  // The enumerators run from 0 to 5 and index the slots directly, so a new shape needs a larger
  // array here as well as its switch case and name entry.
  auto& mesh = meshes[static_cast<std::size_t>(shape)];
  if (!mesh) mesh = MakeBuiltinMesh(shape);
  return mesh;
}

}  // namespace gb
