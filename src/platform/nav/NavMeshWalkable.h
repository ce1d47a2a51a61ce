#pragma once

#include "platform/core/Component.h"

namespace gb {

/// Marks the colliders of its object as walkable ground for the navigation mesh, whatever their
/// layer (colliders on the "Ground" layer are walkable in area 0 without it), in area `area`
/// (0..15; an area mask has bit n for area n).
class NavMeshWalkable : public Component {
public:
  int area = 0;
};

}  // namespace gb
