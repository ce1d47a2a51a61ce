#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace gb {

/// Holds the mesh its object's `MeshRenderer` draws. In files the mesh is one of the built-in
/// shapes by name: {"type": "MeshFilter", "fields": {"shape": "Cube"}}.
class MeshFilter : public Component {
public:
  std::shared_ptr<Mesh> mesh;

  /// The built-in shape `mesh` was last set to by name; empty when code set the mesh.
  const std::string& shape() const { return _shape; }
  /// Sets `mesh` to the shared built-in shape "Cube", "Sphere", "Capsule", "Cylinder", "Plane"
  /// or "Quad"; false (nothing changed) for any other name.
  bool SetShape(const std::string& name);

private:
  std::string _shape;
};

}  // namespace gb
