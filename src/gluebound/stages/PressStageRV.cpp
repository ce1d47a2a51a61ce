/*
 * Ties a press found beneath the stage to the end of the rescue. Awake finds it and subscribes, so
 * the press's OnNeutralized runs OnComplete; Snaps and MissingHazard read the same reference.
 */
#include "gluebound/stages/PressStageRV.h"

#include "gluebound/stages/PressRV.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<PressStageRV>("PressStageRV").Base<StageRV>();
}  // namespace

void PressStageRV::Awake() {
  StageRV::Awake();
  press = gameObject().GetComponentInChildren<PressRV>();
  if (PressRV* p = press.Get()) _neutralized = p->OnNeutralized.SubscribeScoped([this] { OnComplete(); });
}

int PressStageRV::Snaps() const { return press ? press->snaps() : 0; }

std::string PressStageRV::MissingHazard() const {
  // Each test relies on the one before it, so the order keeps an unset reference from being
  // followed.
  if (!press) return "no PressRV beneath it";
  if (!press->Kernel) return "its PressRV has no Kernel";
  if (!press->Kernel->GetComponent<gb::Rigidbody>()) return "its press head has no Rigidbody";
  return {};
}

}  // namespace gluebound
