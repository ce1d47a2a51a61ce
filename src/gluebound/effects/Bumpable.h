#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace gluebound {

/// A pulse of its object's scale: `Bump()` grows it to `bumpScale` times its scale at first enable
/// over the first half of `bumpDuration` and shrinks it back over the second half. A bump during
/// a bump starts again from the resting scale. It animates only while its object is active.
/// Registered as "Bumpable".
class Bumpable : public gb::Component {
public:
  float bumpScale = 1.25f;
  float bumpDuration = 0.2f;  ///< seconds, there and back

  void Bump();

  void OnEnable() override;
  void Update() override;

  /// Seconds left of the running bump (0 or less: at rest).
  float countdown() const { return _countdown; }

private:
  glm::vec3 _startScale{1.0f};
  glm::vec3 _maxScale{1.0f};
  float _countdown = 0;
  bool _measured = false;
  bool _atRest = true;
};

}  // namespace gluebound
