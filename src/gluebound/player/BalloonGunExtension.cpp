/*
 * Runs one endless routine that makes, grows and launches balloons one after another. Each balloon
 * starts as a child of the container, is awaited while it inflates, then is detached, given its
 * gun and thrown. Only one balloon grows at a time, and _inflating tracks it across the wait.
 */
#include "gluebound/player/BalloonGunExtension.h"

#include "gluebound/framework/helpers/MissingPartLog.h"
#include "gluebound/player/Balloon.h"
#include "gluebound/player/Inflatable.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneFileError.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<BalloonGunExtension>("BalloonGunExtension")
                            .Field("Balloon", &BalloonGunExtension::Balloon)
                            .References(gb::kTemplateReference)
                            .Field("BalloonContainer", &BalloonGunExtension::BalloonContainer)
                            .Field("DelayBetweenSpawns", &BalloonGunExtension::DelayBetweenSpawns, 0.0, 3600.0);
}  // namespace

glm::vec3 BalloonGunExtension::ThrowDirection(const glm::vec3& cameraForward) {
  gb::Random& random = gb::Engine::Current().platform().random();
  // A draw from {-1, 0}; the sign of 0 counts as +1, so either side comes half the time.
  const float s = random.Range(-1, 1) < 0 ? -1.0f : 1.0f;
  const float r = random.Range(0.1f, 0.25f);
  const glm::vec3 d(cameraForward.x + s * r, 0, cameraForward.z);
  const float length = glm::length(d);
  // For a view of (0, 0, 1), s = -1 and r = 0.2, d is (-0.2, 0, 1) and the result about (-0.196,
  // 0, 0.981). The fallback avoids dividing by zero.
  return length > 0 ? d / length : glm::vec3(0, 0, 1);
}

void BalloonGunExtension::Awake() {
  BaseGunExtension::Awake();
  // The balloon comes with the gun, not with its first spawn.
  try {
    // A failed load is swallowed so that the gun itself still comes up; Produce deals with a
    // missing balloon.
    if (!Balloon.empty()) engine().assets().LoadTemplateAndAssetsOrThrow(Balloon);
  } catch (const gb::SceneFileError&) {
  }
}

void BalloonGunExtension::Start() { StartRoutine(Produce()); }

gb::Routine BalloonGunExtension::Produce() {
  _cam = gb::Camera::main(engine());
  co_await gb::WaitForSeconds{DelayBetweenSpawns};
  for (;;) {
    gb::GameObject* container = BalloonContainer ? BalloonContainer.Get() : &gameObject();
    gb::Transform& at = container->transform();
    gb::GameObject* object =
        Balloon.empty() ? nullptr : gb::Instantiate(Balloon, at.position(), at.rotation(), &at);
    Inflatable* balloon = object ? object->GetComponent<Inflatable>() : nullptr;
    if (!balloon) {
      // An object without an Inflatable would otherwise stay on the gun with nothing to launch it.
      if (object) engine().Destroy(object);
      LogMissingPartOnce(engine(), "BalloonGunExtension: no balloon template with an Inflatable; the gun makes none");
      co_return;
    }
    _inflating = balloon;
    co_await balloon->PlayInflate();
    // The balloon can be destroyed during the wait. The Ref then tests false, while the plain
    // pointer would dangle.
    if (!_inflating) co_return;
    _inflating = nullptr;
    balloon->transform().SetParent(nullptr, true);
    // The qualified name is needed because the string member Balloon hides the class.
    if (::gluebound::Balloon* body = balloon->balloonComponent.Get()) body->SetGun(gameObject());
    if (!_cam) _cam = gb::Camera::main(engine());
    const glm::vec3 forward = _cam ? _cam->transform().forward() : transform().forward();
    balloon->Throw(ThrowDirection(forward));
    // The pause counts from the launch: with a delay of 2 s and 1 s of inflating, launches come
    // about 3 s apart.
    co_await gb::WaitForSeconds{DelayBetweenSpawns};
  }
}

}  // namespace gluebound
