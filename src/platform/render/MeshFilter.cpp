#include "platform/render/MeshFilter.h"

#include <array>
#include <utility>

#include "platform/render/BuiltinMeshes.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

constexpr std::array<std::pair<const char*, BuiltinShape>, 6> kShapes{{{"Cube", BuiltinShape::Cube},
                                                                         {"Sphere", BuiltinShape::Sphere},
                                                                         {"Capsule", BuiltinShape::Capsule},
                                                                         {"Cylinder", BuiltinShape::Cylinder},
                                                                         {"Plane", BuiltinShape::Plane},
                                                                         {"Quad", BuiltinShape::Quad}}};

const bool registered = RegisterType<MeshFilter>("MeshFilter")
                            .Property<std::string>("shape", [](const MeshFilter& f) { return f.shape(); },
                                                   [](MeshFilter& f, std::string name) {
                                                     if (name.empty() || f.SetShape(name)) return;
                                                     throw FieldError("unknown shape \"" + name +
                                                                      "\" (Cube, Sphere, Capsule, Cylinder, Plane or Quad)");
                                                   });

}  // namespace

bool MeshFilter::SetShape(const std::string& name) {
  for (const auto& [shapeName, shape] : kShapes) {
    if (name != shapeName) continue;
    mesh = BuiltinMesh(shape);
    _shape = name;
    return true;
  }
  return false;
}

}  // namespace gb
