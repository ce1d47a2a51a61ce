/*
 * Runs a rescue in which tapes joining a balloon to a stop body slow the saw until it halts.
 * OnBeginTrigger unpauses the stage and starts the saw; OnTapeAttached then counts the tapes that
 * qualify and lowers the saw's Speed, which its routine reads each frame. The last snap needed
 * completes the stage. While a rewarded video is watched, saw and balloons are frozen together
 * through SetPause.
 */
#include "gluebound/stages/ChainsawStageRV.h"

#include <algorithm>
#include <string>

#include "gluebound/player/Balloon.h"
#include "gluebound/stages/ChainSawRV.h"
#include "gluebound/stages/RescueBlink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ChainsawStageRV>("ChainsawStageRV")
                            .Base<StageRV>()
                            .Field("BalloonUpForce", &ChainsawStageRV::BalloonUpForce, -100000.0, 100000.0)
                            .Field("ChainSaw", &ChainsawStageRV::ChainSaw)
                            .Field("StopBodies", &ChainsawStageRV::StopBodies)
                            .Field("SnapsToStop", &ChainsawStageRV::SnapsToStop, -1000, 1000);

// A null body is never held, so empty StopBodies entries match nothing.
bool Holds(const std::vector<gb::Rigidbody*>& bodies, const gb::Rigidbody* body) {
  return body && std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}
}  // namespace

void ChainsawStageRV::Awake() {
  StageRV::Awake();
  // OnTapeAttached divides by SnapsToStop and waits for the count to equal it, so it must be at
  // least 1.
  if (SnapsToStop < 1) {
    gb::Log::Error("ChainsawStageRV '" + name() + "': SnapsToStop " + std::to_string(SnapsToStop) +
                   " is below 1; one tape stops the saw");
    SnapsToStop = 1;
  }
  for (Balloon* balloon : Balloons()) balloon->SetUpForce(BalloonUpForce, BalloonUpForce);
}

int ChainsawStageRV::Snaps() const { return _snaps; }

std::string ChainsawStageRV::MissingHazard() const {
  if (!ChainSaw) return "no ChainSaw set";
  // A list whose entries are all empty counts as not set.
  if (std::none_of(StopBodies.begin(), StopBodies.end(), [](const gb::Ref<gb::Rigidbody>& b) { return bool(b); }))
    return "no StopBodies set";
  if (Balloons().empty()) return "no Balloon beneath it";
  return {};
}

std::vector<Balloon*> ChainsawStageRV::Balloons() const {
  return gameObject().GetComponentsInChildren<Balloon>(/*includeInactive=*/true);
}

void ChainsawStageRV::OnBeginTrigger() {
  StageRV::OnBeginTrigger();
  SetPause(false);
  if (ChainSawRV* saw = ChainSaw.Get()) saw->Move();
}

void ChainsawStageRV::SetPause(bool pause) {
  if (ChainSawRV* saw = ChainSaw.Get()) saw->SetPause(pause);
  for (Balloon* balloon : Balloons()) {
    // Kinematic bodies stay put under gravity and forces, and the disabled Balloon component stops
    // its own updates; both are reversed on resume.
    if (gb::Rigidbody* body = balloon->gameObject().GetComponent<gb::Rigidbody>()) body->SetKinematic(pause);
    balloon->SetEnabled(!pause);
  }
}

void ChainsawStageRV::OnBeginWatchingRV() {
  StageRV::OnBeginWatchingRV();
  SetPause(true);
}

void ChainsawStageRV::OnCompleteWatchingRV() {
  StageRV::OnCompleteWatchingRV();
  SetPause(false);
}

void ChainsawStageRV::Blink(gb::GameObject& object) {
  // One blink at a time for the whole stage: within a snap the first request runs.
  if (_blink.IsActive()) return;
  _blink = BlinkHazard(object);
}

void ChainsawStageRV::OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>&,
                                     Tape* tape) {
  // The same tape can be reported again, but it counts as a snap only once.
  if (!_isActive || std::find(_processedTapes.begin(), _processedTapes.end(), tape) != _processedTapes.end()) return;
  std::vector<gb::Rigidbody*> balloonBodies;
  for (Balloon* balloon : Balloons())
    if (gb::Rigidbody* body = balloon->gameObject().GetComponent<gb::Rigidbody>()) balloonBodies.push_back(body);
  const bool stop = std::any_of(StopBodies.begin(), StopBodies.end(),
                                [&](const gb::Ref<gb::Rigidbody>& b) { return Holds(all, b.Get()); });
  const bool balloon = std::any_of(balloonBodies.begin(), balloonBodies.end(),
                                   [&](const gb::Rigidbody* b) { return Holds(all, b); });
  // The attached bodies must include both a stop body and a balloon; a tape joining just one of
  // them changes nothing.
  if (!stop || !balloon) return;
  // The balloons ask before the saw, so they come first for the stage's single blink.
  for (gb::Rigidbody* body : balloonBodies)
    if (Holds(all, body)) Blink(body->gameObject());
  // Stored only once the tape has qualified, so one that falls short now can still count in a
  // later call.
  _processedTapes.push_back(tape);
  ChainSawRV* saw = ChainSaw.Get();
  if (saw) Blink(saw->gameObject());
  ++_snaps;
  // With SnapsToStop 3 the speed goes from 1 to about 0.67, then 0.33, then 0. The casts avoid
  // integer division, which would hold it at 1 until the last snap.
  if (saw) saw->Speed = std::clamp(1.0f - static_cast<float>(_snaps) / static_cast<float>(SnapsToStop), 0.0f, 1.0f);
  if (_snaps == SnapsToStop) {
    // Cleared before OnComplete, so further tapes are ignored from here on.
    _isActive = false;
    OnComplete();
  }
}

void ChainsawStageRV::OnComplete() {
  StageRV::OnComplete();
  if (ChainSawRV* saw = ChainSaw.Get()) saw->FadeSound();
}

}  // namespace gluebound
