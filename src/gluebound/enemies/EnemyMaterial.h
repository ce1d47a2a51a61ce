#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace gb {
class Material;
}

namespace gluebound {

/// A material of the enemy's look as a template writes it: the lit colour, and the colour the
/// angry look blends toward. Registered as "EnemyMaterial".
struct EnemyMaterial {
  std::string shader = "Lit";
  gb::Color color{0.95f, 0.45f, 0.4f, 1};
  gb::Color blendColor{0.8f, 0.1f, 0.1f, 1};

  /// A new material with these values and the grey-out, anger and flash properties at rest.
  std::shared_ptr<gb::Material> Make() const;
};

}  // namespace gluebound
