#pragma once

#include "gluebound/framework/core/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/haptics/HapticType.h"

namespace gb {
class AudioClip;
class AudioSource;
}  // namespace gb

namespace gluebound {

class GameModel;

/// The application-wide service: frame rate, haptics gated by the player's vibration setting, the
/// button click and one-shot sounds. Registered as "HyperCore"; expected in the boot scene on an
/// object that also carries the `AudioSource` used for the click (its clip) and for `Play`. A
/// core made on demand ("HyperCore (Singleton)") gets a source without a clip, so its click is
/// silent.
///
/// The game model comes from the game controller (`GameModelSource`), looked for at each use:
/// without one there is no haptic.
class HyperCore : public Singleton<HyperCore> {
public:
  /// Frames per second requested from the engine at creation (-1: the platform's own pacing).
  int TargetFrameRate = 60;

  /// Plays the haptic `type` when the game model's `VibrationEnabled` is true.
  static void Vibrate(gb::HapticType type);
  /// The standard button feedback: logs "CLICK", the click haptic (gated as `Vibrate`) and the
  /// core's own clip.
  static void Click();
  /// Plays `clip` once on the core's source: at once when `delay` <= 0, else after `delay`
  /// seconds of game time (a paused time scale holds it back).
  static void Play(gb::AudioClip* clip, float delay);

  /// Vertical sync off and the target frame rate, in the platform's frame-rate settings.
  void Awake() override;

  gb::AudioSource* audioSource() const { return _audioSource.Get(); }
  /// The model the vibration setting is read from; null until a game controller has one.
  GameModel* gameModel() const;

private:
  gb::Routine PlayLater(gb::Ref<gb::AudioClip> clip, float delay);

  gb::Ref<gb::AudioSource> _audioSource;
};

}  // namespace gluebound
