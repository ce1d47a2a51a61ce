/*
 * Lowers a press head frame by frame while counted tapes slow it. OnEnterStage starts the Process
 * routine, which advances its own clock t by frame time scaled with Rate; OnTapeAttached raises
 * _snaps, which Rate reads on the next frame. The _active flag links the two: while it is false
 * the clock stands still and tapes are ignored.
 */
#include "gluebound/stages/PressRV.h"

#include <algorithm>
#include <string>

#include "gluebound/stages/RescueBlink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<PressRV>("PressRV")
                            .Field("Duration", &PressRV::Duration, 0.0, 1000.0)
                            .Field("Kernel", &PressRV::Kernel)
                            .Field("MoveDistance", &PressRV::MoveDistance, -1000.0, 1000.0)
                            .Field("MoveEase", &PressRV::MoveEase, 0, 30)
                            .Field("SnapsToStop", &PressRV::SnapsToStop, -1000, 1000);
}  // namespace

void PressRV::Awake() {
  // Kept because Process overwrites the source's volume with 0 while paused.
  if (const gb::AudioSource* sound = gameObject().GetComponent<gb::AudioSource>()) _volume = sound->volume;
  if (SnapsToStop < 1) {
    // Zero would make the rate 0/0 and no number of tapes could stop the press.
    gb::Log::Error("PressRV '" + name() + "': SnapsToStop " + std::to_string(SnapsToStop) +
                   " is below 1; one tape stops it");
    SnapsToStop = 1;
  }
}

float PressRV::Rate() const {
  // With SnapsToStop 5, two tapes give 1 - 2/5 = 0.6 of full speed.
  return std::clamp(1.0f - static_cast<float>(_snaps) / static_cast<float>(SnapsToStop), 0.0f, 1.0f);
}

void PressRV::OnEnterStage(Stage*) {
  _active = true;
  // A second entry while the routine runs must not start another, or two would move the same head.
  if (!_moving) StartRoutine(Process());
}

gb::Routine PressRV::Process() {
  if (!Kernel) co_return;
  gb::Transform* head = &Kernel->transform();
  _moving = true;
  gb::AudioSource* sound = gameObject().GetComponent<gb::AudioSource>();
  if (sound) sound->Play();
  const glm::vec3 p0 = head->localPosition();
  const glm::vec3 p1 = p0 - glm::vec3(0, MoveDistance, 0);
  float t = 0;
  while (true) {
    co_await gb::EndOfFrame{};
    // Kernel is tested after every wait, because head is a bare pointer and the object may have
    // gone meanwhile.
    if (!Kernel || t >= Duration) break;
    if (sound) sound->volume = _active ? _volume : 0.0f;
    if (!_active) continue;
    const float rate = Rate();
    if (rate <= 0) break;
    // At a steady rate of 0.6, a Duration of 10 seconds takes about 16.7.
    t += rate * engine().time().deltaTime;
    const float progress = Duration > 0 ? std::clamp(t / Duration, 0.0f, 1.0f) : 1.0f;
    head->SetLocalPosition(p0 + (p1 - p0) * std::clamp(gb::EvaluateCurve(MoveEase, progress), 0.0f, 1.0f));
  }
  _moving = false;
  if (gb::AudioSource* still = gameObject().GetComponent<gb::AudioSource>()) still->Stop();
}

void PressRV::OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>&, Tape* tape) {
  if (isBlink() || !_active || all.size() < 2) return;
  if (std::find(_processedTapes.begin(), _processedTapes.end(), tape) != _processedTapes.end()) return;
  gb::GameObject* head = Kernel.Get();
  const gb::Rigidbody* headBody = head ? head->GetComponent<gb::Rigidbody>() : nullptr;
  if (!headBody || std::find(all.begin(), all.end(), headBody) == all.end()) return;
  _blink = BlinkHazard(*head);
  ++_snaps;
  // Recorded only once it counts, so a tape turned away during a blink can still count if it is
  // reported again.
  _processedTapes.push_back(tape);
  if (_snaps == SnapsToStop) {
    _active = false;
    OnNeutralized.Raise();
  }
}

}  // namespace gluebound
