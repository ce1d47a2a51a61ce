#pragma once

#include "platform/math/Bounds.h"

namespace gb {

/// A component that takes up space in the world (a renderer, a collider): lookups by type find it
/// through this interface, so code that measures an object needs no list of such types.
class HasWorldBounds {
public:
  virtual ~HasWorldBounds() = default;
  virtual Bounds worldBounds() const = 0;
};

}  // namespace gb
