#pragma once

#include <vector>

#include "gluebound/stages/IRVStageChangeListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gb {
class Animator;
class AudioClip;
}  // namespace gb

namespace gluebound {

class SpeechBubble;

/// The person a rescue stage saves. Lies in its `ActionAnim` pose and calls for help when the
/// player arrives; once the player agreed and the hazard is stopped it thanks the player once:
/// gets up, says so, turns to the player and bursts the coins of the `CoinsSpawner` on its
/// object, and is `AllDone` `kThanksSeconds` later. Registered as "Victim".
class Victim : public gb::Component, public IRVStageChangeListener {
public:
  enum class ActionAnimation : int { Fallen = 0 };

  gb::Ref<::gluebound::SpeechBubble> SpeechBubble;
  /// The pose, as the animator's integer "action"; the thank-you sets it to -1.
  ActionAnimation ActionAnim = ActionAnimation::Fallen;
  /// Cries for help, taken in turn, one each time the player arrives; played by the object's
  /// audio source.
  std::vector<gb::AudioClip*> CallSounds;
  /// Played with the thank-you.
  gb::AudioClip* ThanksSound = nullptr;

  static constexpr const char* kHelpText = "HELP ME !!!";
  static constexpr const char* kThanksText = "THANK YOU";
  /// Seconds from the stage's completion to `AllDone`.
  static constexpr double kThanksSeconds = 6.0;

  bool AllDone() const { return allDone; }
  bool Helped() const { return helped; }
  /// The thank-you has begun (it begins at most once).
  bool Thanked() const { return _thanked; }

  void OnStageComplete(Stage* stage) override;
  void OnEnterStage(Stage* stage) override;
  void OnPlayerAgreedToHelp(Stage* stage) override;
  void OnPlayerRefusedToHelp(Stage*) override {}
  void OnBeginWatchingRV() override {}
  void OnCompleteWatchingRV() override {}

  void Awake() override;
  void Start() override;

private:
  gb::Routine OnHelped();
  void Say(gb::AudioClip* clip);

  gb::Ref<gb::Animator> animator;
  bool helped = false;
  bool allDone = false;
  bool _thanked = false;
  std::size_t _calls = 0;
};

}  // namespace gluebound
