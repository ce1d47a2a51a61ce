#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace gb {

/// Holds the mesh its object's `MeshRenderer` draws.
class MeshFilter : public Component {
public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace gb
