/*
 * Builds a ring of clouds once and keeps it turning. The clouds are children of this object, so
 * rotating the object carries them all round, and each is then pointed at the main camera again.
 */
#include "gluebound/effects/Clouds.h"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/Instantiate.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<Clouds>("Clouds")
                            .Field("Prefab", &Clouds::Prefab)
                            .References(gb::kTemplateReference)
                            .Field("Count", &Clouds::Count)
                            .Field("Radius", &Clouds::Radius)
                            .Field("Speed", &Clouds::Speed)
                            .Field("Scale", &Clouds::Scale)
                            .Field("RndY", &Clouds::RndY);

}  // namespace

void Clouds::OnEnable() {
  if (_spawned) return;
  // Set before spawning, so enabling the object again never adds a second ring.
  _spawned = true;
  Spawn();
}

void Clouds::Spawn() {
  // No clouds (and no angle divided by zero) for a count of none.
  if (Count <= 0) return;
  if (Prefab.empty()) {
    gb::Log::Warning("Clouds " + gameObject().name() + ": no cloud template; no clouds");
    return;
  }
  gb::Random random;
  for (int i = 0; i <= Count; ++i) {
    // With a `Count` of 50 the step is 7.2 degrees, and `i` = 50 comes to 360, the same direction
    // as `i` = 0.
    const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(Count);
    gb::GameObject* cloud = gb::Instantiate(Prefab, &transform());
    if (!cloud) return;  // the template is defective: Instantiate said why, once is enough
    gb::Transform& t = cloud->transform();
    // The order of the draws (two radii, height, scale) is part of the look: changing it gives
    // each cloud different values.
    const float r1 = Radius.Random(random);
    const float r2 = Radius.Random(random);
    const float y = t.localPosition().y + RndY.Random(random);
    t.SetLocalPosition({std::sin(angle) * r1, y, std::cos(angle) * r2});
    t.LookAt(transform().position());
    t.SetLocalScale(t.localScale() * Scale.Random(random));
  }
}

void Clouds::Update() {
  // The turn comes first because it also swings the children; facing them before it would leave
  // them slightly off.
  transform().Rotate({0, Speed * engine().time().deltaTime, 0});
  gb::Camera* camera = gb::Camera::main(engine());
  if (!camera) return;
  const glm::vec3 eye = camera->transform().position();
  for (gb::Transform* child : transform().children()) child->LookAt(eye);
}

}  // namespace gluebound
