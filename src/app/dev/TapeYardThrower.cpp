/*
 * Throws sheets of tape at a list of targets on a timer and reports where they stuck. A throw
 * takes two stages: Aim makes a sheet and keeps it in `_aimed`, and a later Update dresses and
 * throws it once its cloth is generated. One sheet at most is pending at a time. Sheets made are
 * also kept in `_tapes`, which ToJson reads.
 */
#include "app/dev/TapeYardThrower.h"

#include "gluebound/tape/Tape.h"
#include "gluebound/tape/TapeCloth.h"
#include "gluebound/tape/TapeClothMesh.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Instantiate.h"

namespace gluebound {
namespace {

const bool registered = gb::RegisterType<TapeYardThrower>("TapeYardThrower")
                            .Field("targets", &TapeYardThrower::targets)
                            .Field("landmarks", &TapeYardThrower::landmarks)
                            .Field("skins", &TapeYardThrower::skins)
                            .Field("skinBack", &TapeYardThrower::skinBack)
                            .Field("templatePath", &TapeYardThrower::templatePath)
                            .References(gb::kTemplateReference)
                            .Field("interval", &TapeYardThrower::interval, 0.05, 60.0)
                            .Field("length", &TapeYardThrower::length, 0.1, 8.0)
                            .Field("firstDelay", &TapeYardThrower::firstDelay, 0.0, 60.0);

nlohmann::json ScreenPoint(const gb::Camera& camera, const glm::vec3& world) {
  const glm::vec3 p = camera.WorldToScreenPoint(world);
  return {p.x, p.y};
}

}  // namespace

nlohmann::json TapeYardThrower::ToJson() const {
  const gb::Camera* camera = gb::Camera::main(engine());
  if (!camera) return nullptr;
  nlohmann::json marks = nlohmann::json::array();
  for (const gb::Ref<gb::GameObject>& ref : landmarks)
    if (const gb::GameObject* o = ref.Get())
      marks.push_back({{"name", o->name()}, {"screen", ScreenPoint(*camera, o->transform().position())}});
  nlohmann::json stuck = nlohmann::json::array();
  for (const gb::Ref<Tape>& ref : _tapes) {
    const Tape* tape = ref.Get();
    // A tape counts as stuck while its cloth lists an attached body, so one still flying is left
    // out.
    if (!tape || tape->Destroyed() || !tape->tapeCloth() || tape->tapeCloth()->AllAttachedBodies.empty()) continue;
    const gb::MeshRenderer* renderer = tape->tapeClothMesh() ? tape->tapeClothMesh()->MeshRenderer() : nullptr;
    if (!renderer) continue;
    stuck.push_back({{"screen", ScreenPoint(*camera, renderer->bounds().center())}});
  }
  return {{"thrown", _thrown}, {"landmarks", std::move(marks)}, {"stuckTapes", std::move(stuck)}};
}

void TapeYardThrower::Start() { _untilNext = firstDelay; }

void TapeYardThrower::Update() {
  // A new sheet gets its cloth in its own first update, which may come after this one: it is let
  // go once the cloth is there.
  if (Tape* tape = _aimed.Get()) {
    // Returning here also holds the countdown below, so a slow cloth delays the next throw instead
    // of replacing the sheet that waits.
    if (!tape->tapeCloth() || !tape->tapeCloth()->IsGenerated()) return;
    Dress(*tape);
    tape->Throw(_aimedDirection);
  }
  _aimed = {};

  _untilNext -= engine().time().deltaTime;
  if (_untilNext > 0 || targets.empty()) return;
  // Adds to the remainder instead of resetting it, so the overshoot is not lost: at -0.02 with an
  // interval of 1, the next throw is due in 0.98 s.
  _untilNext += interval;
  // The counter moves on even when the target is gone: that target costs its turn, and the others
  // keep the index that picks their skin.
  const std::size_t index = _nextTarget++ % targets.size();
  if (const gb::GameObject* target = targets[index].Get()) Aim(*target, index);
}

void TapeYardThrower::Dress(Tape& tape) const {
  // After the tape's own start, which gave it the selected skin, and before the throw, which
  // makes the skin's instances.
  gb::MaterialAsset* skin = skins.empty() ? nullptr : skins[_aimedTarget % skins.size()];
  // Without a skin the sheet keeps the look its own start gave it.
  if (!skin || !tape.tapeClothMesh()) return;
  const std::shared_ptr<gb::Material>& look = skin->material();
  tape.tapeClothMesh()->SetMaterials(look, look, skinBack ? skinBack->material() : nullptr, tape.total() + 1);
}

void TapeYardThrower::Aim(const gb::GameObject& target, std::size_t targetIndex) {
  const glm::vec3 from = transform().position();
  const glm::vec3 offset = target.transform().position() - from;
  // A target within a millimetre of the thrower gives no usable direction to normalize, so its
  // turn is skipped.
  if (glm::dot(offset, offset) < 1e-6f) return;
  _aimedDirection = glm::normalize(offset);
  // The sheet lies across the throw, its length along its own x from the object's origin:
  // start half a length to the left so that its middle flies at the target.
  const glm::quat rotation = gb::LookRotation(_aimedDirection);
  // A length of 1.6 moves the origin 0.8 against the sheet's own x axis, which the rotation turns
  // into world space.
  const glm::vec3 start = from - rotation * glm::vec3(length * 0.5f, 0, 0);
  gb::GameObject* object = gb::Instantiate(templatePath, start, rotation);
  Tape* tape = object ? object->GetComponent<Tape>() : nullptr;
  if (!tape) {
    gb::Log::Error("TapeYardThrower: " + templatePath + " made no tape; throwing stops");
    // With no targets left Update stops at its check, so the error is logged once and not at every
    // interval.
    targets.clear();
    return;
  }
  // The first sheet gets 0. The count rises here, when the sheet is made, a little before it is
  // let go.
  tape->Boot(_thrown++);
  tape->SetSize(length);
  _aimed = tape;
  _aimedTarget = targetIndex;
  _tapes.push_back(tape);
}

}  // namespace gluebound
