/*
 * Bobs, spins, scales and orients a pick-up from a few numbers read once at start. Start stores
 * the resting local height and the world z, and Update computes the height afresh from those and
 * the engine clock, so the bob cannot drift, while the spins add up by frame time. The
 * camera-facing turn is made in LateUpdate, so that it replaces the rotation the spins left
 * behind.
 */
#include "gluebound/props/PowerUp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<PowerUp>("PowerUp")
                            .Field("AlwaysFaceCamera", &PowerUp::AlwaysFaceCamera)
                            .Field("AutoScale", &PowerUp::AutoScale)
                            .Field("frequency", &PowerUp::frequency, -1e6, 1e6)
                            .Field("amplitude", &PowerUp::amplitude, -1e6, 1e6)
                            .Field("rotationSpeed", &PowerUp::rotationSpeed, -1e6, 1e6)
                            .Field("rotationSpeedX", &PowerUp::rotationSpeedX, -1e6, 1e6)
                            .Field("rotationSpeedZ", &PowerUp::rotationSpeedZ, -1e6, 1e6)
                            .Field("rotationOffsetToZ", &PowerUp::rotationOffsetToZ, -1e6, 1e6)
                            .Field("amplitudeOffsetToZ", &PowerUp::amplitudeOffsetToZ, -1e6, 1e6)
                            .Field("MinDistance", &PowerUp::MinDistance, 0.0, 1e6)
                            .Field("MaxDistance", &PowerUp::MaxDistance, 0.0, 1e6)
                            .Field("MinScale", &PowerUp::MinScale, 0.0, 1e6)
                            .Field("MaxScale", &PowerUp::MaxScale, 0.0, 1e6);
}  // namespace

void PowerUp::Start() {
  _startY = transform().localPosition().y;
  _startZ = transform().position().z;
  transform().Rotate({0, rotationOffsetToZ * _startZ, 0});
}

void PowerUp::Update() {
  const float dt = engine().time().deltaTime;
  gb::Transform& own = transform();
  // Only y is replaced: x and z are read back each frame, so sideways moves made elsewhere
  // survive.
  glm::vec3 local = own.localPosition();
  // The z shift is added to the time and so is multiplied by `frequency` too. With frequency 10, a
  // start z of 5 and an offset of 0.1, the phase moves by 10 * 0.5 = 5 radians.
  local.y = _startY + std::sin(frequency * (static_cast<float>(engine().time().time) + _startZ * amplitudeOffsetToZ)) *
                          amplitude;
  own.SetLocalPosition(local);
  if (rotationSpeed > 0) own.Rotate({0, rotationSpeed * dt, 0});
  if (rotationSpeedX > 0) own.Rotate({rotationSpeedX * dt, 0, 0});
  if (rotationSpeedZ > 0) own.Rotate({0, 0, rotationSpeedZ * dt});
  if (!AutoScale) return;
  const gb::Camera* camera = gb::Camera::main(engine());
  if (!camera) return;
  const float distance = glm::distance(own.position(), camera->transform().position());
  // A zero-width distance span maps everything to its end rather than dividing by zero.
  const float span = MaxDistance - MinDistance;
  // With the default fields, a distance of 5.5 gives t = 4.5 / 9 = 0.5 and a scale of 1.5 + 3.5 *
  // 0.5 = 3.25. A `MaxDistance` below `MinDistance` makes the span negative, which reverses the
  // mapping.
  const float t = span != 0 ? std::clamp((distance - MinDistance) / span, 0.0f, 1.0f) : 1.0f;
  own.SetLocalScale(glm::vec3(MinScale + (MaxScale - MinScale) * t));
}

void PowerUp::LateUpdate() {
  if (!AlwaysFaceCamera) return;
  const gb::Camera* camera = gb::Camera::main(engine());
  if (!camera) return;
  const gb::Transform& view = camera->transform();
  // The target lies along the camera's view direction, not at the camera itself, so all such
  // pick-ups stand parallel to the screen.
  transform().LookAt(transform().position() + view.forward(), view.up());
}

}  // namespace gluebound
