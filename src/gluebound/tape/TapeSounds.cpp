/*
 * Gives a tape its sounds by listening to the size, throw and attach events of the `Tape` on the
 * same object. Pull, throw and crackle clips go through one audio source, while snaps are
 * delegated to an `ObstacleSound`. The first attach report starts a clock, advanced in Update,
 * that both silences later snaps and ends the crackle. The crackle is a routine started from the
 * pull handling, and starting it stops the crackle of every other tape found.
 */
#include "gluebound/tape/TapeSounds.h"

#include <algorithm>
#include <cmath>

#include "gluebound/enemies/Enemy.h"
#include "gluebound/enemies/EnemyPartsLookup.h"
#include "gluebound/framework/helpers/ListEx.h"
#include "gluebound/framework/helpers/MissingPartLog.h"
#include "gluebound/props/ObstacleSound.h"
#include "gluebound/tape/Tape.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<TapeSounds>("TapeSounds")
                            .Field("pullSounds", &TapeSounds::pullSounds)
                            .Field("throwSounds", &TapeSounds::throwSounds)
                            .Field("electricStartSound", &TapeSounds::electricStartSound)
                            .Field("electricSounds", &TapeSounds::electricSounds)
                            .Field("electricDelayRange", &TapeSounds::electricDelayRange)
                            .Field("electricityVolume", &TapeSounds::electricityVolume, 0.0, 1.0)
                            .Field("maxElectricityTime", &TapeSounds::maxElectricityTime, 0.0, 3600.0)
                            .Field("maxSnapTime", &TapeSounds::maxSnapTime, 0.0, 3600.0)
                            .Field("thisObstacleSound", &TapeSounds::thisObstacleSound);

// Below this change of length a drag frame is a tremble of the finger, not a pull.
constexpr float kPullThreshold = 0.05f;
// The crackle starts after its opening sound has had its time.
constexpr float kElectricStartSeconds = 2;
}  // namespace

void TapeSounds::Awake() {
  gb::AudioSource* source = gameObject().GetComponent<gb::AudioSource>();
  _audioSource = source ? source : gameObject().AddComponent<gb::AudioSource>();
  _tape = gameObject().GetComponent<Tape>();
  if (Tape* tape = _tape.Get()) {
    _sizeId = tape->OnSizeChanged.Subscribe([this](float diff, float percent) { OnSizeChanged(diff, percent); });
    _throwId = tape->OnThrow.Subscribe([this] { OnThrow(); });
    _attachId = tape->OnBodyAttached.Subscribe(
        [this](const std::vector<gb::Rigidbody*>& bodies) { OnBodyAttached(bodies); });
  }
}

void TapeSounds::OnDestroy() {
  if (Tape* tape = _tape.Get()) {
    tape->OnSizeChanged.Unsubscribe(_sizeId);
    tape->OnThrow.Unsubscribe(_throwId);
    tape->OnBodyAttached.Unsubscribe(_attachId);
  }
}

void TapeSounds::Update() {
  // The clock stays at 0 until something has stuck, so neither time limit can expire while the
  // tape is still being stretched.
  if (_hasFirstSnap) _firstSnapTimeElapsed += engine().time().deltaTime;
}

void TapeSounds::PlayOnce(gb::AudioClip* clip, float volume) {
  if (gb::AudioSource* source = _audioSource.Get(); source && clip) source->PlayOneShot(clip, volume);
}

void TapeSounds::PlayRandom(const std::vector<gb::AudioClip*>& clips, float volume) {
  if (clips.empty()) return;
  // The picked entry may itself be null; PlayOnce drops it.
  if (std::optional<gb::AudioClip*> clip = ListEx::RandomElement(clips)) PlayOnce(*clip, volume);
}

void TapeSounds::OnSizeChanged(float diff, float) {
  const gb::AudioSource* source = _audioSource.Get();
  // Reports that arrive while the source is playing are dropped whole, so the index moves one step
  // per sound started and not one per frame of dragging.
  if (!(std::abs(diff) > kPullThreshold) || !source || source->isPlaying()) return;
  if (!pullSounds.empty()) {
    const int last = static_cast<int>(pullSounds.size()) - 1;
    // With four sounds and the index at 0, a growth of 0.2 moves it to 1 and plays the second
    // clip; shrinking then returns to 0. The clamp repeats the end clips instead of running past
    // the list.
    _lastPullSoundPlayedIndex = std::clamp(_lastPullSoundPlayedIndex + (diff > 0 ? 1 : -1), 0, last);
    PlayOnce(pullSounds[static_cast<std::size_t>(_lastPullSoundPlayedIndex)]);
  }
  const Tape* tape = _tape.Get();
  // The crackle waits for index 1, so it needs at least two pull sounds. The started flag is not
  // cleared when another tape stops this one, so a tape crackles at most once.
  if (tape && tape->IsElectric && _lastPullSoundPlayedIndex == 1 && !_electricStarted) {
    // One crackle at a time in the whole scene: the newest electric tape takes it over.
    for (TapeSounds* other : engine().FindObjectsOfType<TapeSounds>()) other->StopElectricity();
    _electricityRoutine = StartRoutine(Electricity());
  }
}

gb::Routine TapeSounds::Electricity() {
  _electricStarted = true;
  PlayOnce(electricStartSound, electricityVolume);
  co_await gb::WaitForSeconds{kElectricStartSeconds};
  for (;;) {
    PlayRandom(electricSounds, electricityVolume);
    co_await gb::WaitForSeconds{electricDelayRange.Random()};
    // Checked only after a delay, so the crackle may outlast the limit by up to one wait. Before
    // the first snap the clock reads 0 and the loop goes on.
    if (_firstSnapTimeElapsed > maxElectricityTime) co_return;
  }
}

void TapeSounds::StopElectricity() {
  if (_electricityRoutine) StopRoutine(_electricityRoutine);
  // Clearing the handle makes `electricityRunning` report false and a second stop do nothing.
  _electricityRoutine = {};
}

void TapeSounds::OnThrow() { PlayRandom(throwSounds); }

void TapeSounds::OnBodyAttached(const std::vector<gb::Rigidbody*>& bodies) {
  // Before the first snap the clock is 0, so with a limit of 2 the first batch passes, and so do
  // later ones until more than 2 seconds have gone by.
  if (_firstSnapTimeElapsed > maxSnapTime) return;
  _hasFirstSnap = true;
  bool deadEnemy = false;
  for (gb::Rigidbody* body : bodies) {
    if (!body) continue;
    ObstacleSound* sound = body->gameObject().GetComponentInParent<ObstacleSound>();
    if (!sound) sound = thisObstacleSound.Get();
    if (sound)
      sound->SnapTape();
    else
      LogMissingPartOnce(engine(), "TapeSounds: a tape without a fallback ObstacleSound; its snaps are silent");
    // Only noted here: the subscription is dropped after the loop, so the remaining bodies of this
    // batch still get their snap.
    if (const Enemy* enemy = EnemyPartsLookup::GetOwnerEnemy(body); enemy && enemy->IsKilled()) deadEnemy = true;
  }
  // A tape on a ragdoll would snap every time the body shifts under it.
  if (deadEnemy)
    if (Tape* tape = _tape.Get()) {
      tape->OnBodyAttached.Unsubscribe(_attachId);
      _attachId = 0;
    }
}

}  // namespace gluebound
