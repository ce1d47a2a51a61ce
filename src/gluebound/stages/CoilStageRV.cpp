/*
 * Switches a coil between kinematic and free physics as a rescue advances, and counts the tapes
 * that stop it. Hold is the single switch, so motion and rolling sound change together. The base
 * StageRV handler runs first in each stage step, and the coil follows. OnTapeAttached runs on a
 * separate path: it filters each report, raises the count and the drag, and at the limit holds the
 * coil and completes the stage.
 */
#include "gluebound/stages/CoilStageRV.h"

#include <algorithm>
#include <string>

#include "gluebound/props/Destroyable.h"
#include "gluebound/stages/RescueBlink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<CoilStageRV>("CoilStageRV")
                            .Base<StageRV>()
                            .Field("Coil", &CoilStageRV::Coil)
                            .Field("SnapsToStop", &CoilStageRV::SnapsToStop, -1000, 1000)
                            .Field("StopBodies", &CoilStageRV::StopBodies);
}  // namespace

void CoilStageRV::Awake() {
  StageRV::Awake();
  if (SnapsToStop < 1) {
    gb::Log::Error("CoilStageRV '" + name() + "': SnapsToStop " + std::to_string(SnapsToStop) +
                   " is below 1; one tape stops the coil");
    // The count is 1 after the first tape, so a limit of 0 would never equal it in OnTapeAttached.
    SnapsToStop = 1;
  }
  Hold(true);
}

int CoilStageRV::Snaps() const { return _snaps; }

std::string CoilStageRV::MissingHazard() const {
  if (!Coil) return "no Coil set";
  if (std::none_of(StopBodies.begin(), StopBodies.end(), [](const gb::Ref<gb::Rigidbody>& b) { return bool(b); }))
    return "no StopBodies set";
  return {};
}

void CoilStageRV::Hold(bool held) {
  gb::Rigidbody* coil = Coil.Get();
  if (!coil) return;
  coil->SetKinematic(held);
  // The rumble of its roll, from the coil's own audio source if it has one.
  if (gb::AudioSource* sound = coil->gameObject().GetComponent<gb::AudioSource>()) {
    if (held)
      sound->Stop();
    else
      sound->Play();
  }
}

void CoilStageRV::OnBeginTrigger() {
  StageRV::OnBeginTrigger();
  // Tapes count even before the player arrives; a coil they already stopped must not be released
  // here.
  if (_isActive) Hold(false);
}

void CoilStageRV::OnBeginWatchingRV() {
  StageRV::OnBeginWatchingRV();
  Hold(true);
}

void CoilStageRV::OnCompleteWatchingRV() {
  StageRV::OnCompleteWatchingRV();
  Hold(false);
}

void CoilStageRV::OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>&,
                                 Tape* tape) {
  gb::Rigidbody* coil = Coil.Get();
  if (!_isActive || !coil || std::find(all.begin(), all.end(), coil) == all.end()) return;
  if (std::find(_processedTapes.begin(), _processedTapes.end(), tape) != _processedTapes.end()) return;
  // One stop body among the glued bodies is enough; a tape that joins the coil to two of them
  // still counts once.
  const auto stop = std::find_if(StopBodies.begin(), StopBodies.end(), [&](const gb::Ref<gb::Rigidbody>& b) {
    return b && std::find(all.begin(), all.end(), b.Get()) != all.end();
  });
  if (stop == StopBodies.end()) return;
  _processedTapes.push_back(tape);
  if (!_blink.IsActive()) _blink = BlinkHazard(coil->gameObject());
  ++_snaps;
  coil->drag += 1;
  if (_snaps == SnapsToStop) {
    Hold(true);
    // Cleared before OnComplete, so tapes that land afterwards no longer raise the count or the
    // drag.
    _isActive = false;
    OnComplete();
  }
}

void CoilStageRV::OnComplete() {
  StageRV::OnComplete();
  for (Destroyable* crate : gameObject().GetComponentsInChildren<Destroyable>(/*includeInactive=*/true))
    crate->IsEnabled = false;
}

}  // namespace gluebound
