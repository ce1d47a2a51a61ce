/*
 * `InduceStress` fills `_trauma`; each late update turns it into a rotation offset and then drains
 * it. The offset goes on the rotation kept in `Awake`, not on the current one, so offsets do not
 * add up from frame to frame.
 */
#include "gluebound/effects/ShakerShaker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/math/PerlinNoise.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

struct ShakerShakerFields {
  static bool Register() {
    return gb::RegisterType<ShakerShaker>("ShakerShaker")
        .Field("maximumAngularShake", &ShakerShaker::maximumAngularShake)
        .Field("frequency", &ShakerShaker::frequency, 0, 1000)
        .Field("traumaExponent", &ShakerShaker::traumaExponent, 0, 16)
        .Field("recoverySpeed", &ShakerShaker::recoverySpeed, 0, 1000)
        .Field("_trauma", &ShakerShaker::_trauma, 0, 1, gb::kNotInScene)
        .Field("_startRotation", &ShakerShaker::_startRotation, gb::kNotInScene);
  }
};

namespace {
const bool registered = ShakerShakerFields::Register();
}  // namespace

void ShakerShaker::InduceStress(float stress) { _trauma = std::clamp(_trauma + stress, 0.0f, 1.0f); }

void ShakerShaker::Awake() { _startRotation = transform().localRotation(); }

void ShakerShaker::LateUpdate() {
  const gb::TimeState& time = engine().time();
  // At exponent 2 a trauma of 0.5 shakes at 0.25 of the maximum. The exponent must be above 0 for
  // the shake to end, as pow gives 1 for an exponent of 0.
  const float shake = std::pow(_trauma, traumaExponent);
  const float at = static_cast<float>(time.time) * frequency;
  // Each axis reads its own row of the noise, so the three turns do not move in step.
  auto axis = [&](float row, float maximum) {
    // Stretches noise from 0..1 to -1..1: a sample of 0.75 at full shake and a maximum of 15 turns
    // 7.5 degrees.
    return shake * maximum * (2.0f * gb::PerlinNoise::Sample(row, at) - 1.0f);
  };
  const glm::vec3 angles{axis(3, maximumAngularShake.x), axis(4, maximumAngularShake.y),
                         axis(5, maximumAngularShake.z)};
  transform().SetLocalRotation(gb::EulerToQuat(angles) * _startRotation);
  // Drained after use, so new stress shows before it decays.
  _trauma = std::clamp(_trauma - recoverySpeed * time.deltaTime, 0.0f, 1.0f);
}

}  // namespace gluebound
