#pragma once

#include <memory>
#include <string_view>

#include "platform/render/Mesh.h"

namespace gb {

/// The shapes every scene builds from. Sizes follow the physics layer's primitive colliders so a
/// shape and its collider match without scaling: cube 1 x 1 x 1, sphere of diameter 1, capsule and
/// cylinder 2 high with radius 0.5 (standing on y), plane 10 x 10 facing +y, quad 1 x 1 facing -z
/// (towards a camera that looks along +z).
enum class BuiltinShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// The shape a file names ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"); false for
/// any other name.
bool BuiltinShapeNamed(std::string_view name, BuiltinShape& shape);

/// A new mesh of that shape, with normals, UVs and bounds (callers may edit it).
std::shared_ptr<Mesh> MakeBuiltinMesh(BuiltinShape shape);
/// One shared, never edited mesh per shape, made on first use.
const std::shared_ptr<Mesh>& BuiltinMesh(BuiltinShape shape);

}  // namespace gb
