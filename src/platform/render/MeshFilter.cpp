/*
 * Lets a mesh filter's shape be read and written by name through the type registry, with SetShape
 * turning the name into a built-in mesh.
 */
#include "platform/render/MeshFilter.h"

#include "platform/render/BuiltinMeshes.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

const bool registered = RegisterType<MeshFilter>("MeshFilter")
                            .Property<std::string>("shape", [](const MeshFilter& f) { return f.shape(); },
                                                   [](MeshFilter& f, std::string name) {
                                                     // An empty name is what shape() gives when code set
                                                     // the mesh, so it is accepted and leaves the mesh
                                                     // alone.
                                                     if (name.empty() || f.SetShape(name)) return;
                                                     throw FieldError("unknown shape \"" + name +
                                                                      "\" (Cube, Sphere, Capsule, Cylinder, Plane or Quad)");
                                                   });

}  // namespace

bool MeshFilter::SetShape(const std::string& name) {
  BuiltinShape shape;
  // The local has no value until the lookup succeeds, so nothing may use it before this check.
  if (!BuiltinShapeNamed(name, shape)) return false;
  mesh = BuiltinMesh(shape);
  _shape = name;
  return true;
}

}  // namespace gb
