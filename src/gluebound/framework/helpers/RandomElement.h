#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
}

namespace gluebound {

/// Scene variety: when created, activates one uniformly random object of `Elements` and leaves
/// the others as they are. Registered as "RandomElement" with the scene field `Elements`.
class RandomElement : public gb::Component {
public:
  std::vector<gb::Ref<gb::GameObject>> Elements;

  /// Draws from the seeded random source, so a seeded run picks the same object. An empty list or
  /// a drawn entry that is not set logs a warning and activates nothing.
  void Awake() override;
};

}  // namespace gluebound
