/*
 * Plays the victim's side of a rescue in answer to the stage's calls. Arrival brings a cry and the
 * help bubble, and an agreement sets helped, without which OnStageComplete does nothing. The
 * routine OnHelped then runs the thank-you in three equal waits and ends by setting allDone, which
 * the rescue stage polls before it completes.
 */
#include "gluebound/stages/Victim.h"

#include "gluebound/player/Player.h"
#include "gluebound/shop/CoinsSpawner.h"
#include "gluebound/ui/SpeechBubble.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Victim>("Victim")
                            .Field("SpeechBubble", &Victim::SpeechBubble)
                            .Field("ActionAnim", &Victim::ActionAnim, 0, 0)
                            .Field("CallSounds", &Victim::CallSounds)
                            .Field("ThanksSound", &Victim::ThanksSound);
constexpr float kTurnSeconds = 1.0f;
// 6.0 / 3 gives 2 s per step; OnHelped waits three times, so the steps add up to kThanksSeconds.
constexpr double kThanksStepSeconds = Victim::kThanksSeconds / 3;
}  // namespace

void Victim::Awake() { animator = gameObject().GetComponentInChildren<gb::Animator>(); }

void Victim::Start() {
  if (::gluebound::SpeechBubble* bubble = SpeechBubble.Get()) bubble->Hide(true);
  if (gb::Animator* a = animator.Get()) a->SetInteger("action", static_cast<int>(ActionAnim));
}

void Victim::Say(gb::AudioClip* clip) {
  if (!clip) return;
  if (gb::AudioSource* source = gameObject().GetComponent<gb::AudioSource>()) source->PlayOneShot(clip);
}

void Victim::OnEnterStage(Stage*) {
  // The counter wraps round the list: three sounds play as 0, 1, 2, 0. The empty test also keeps
  // the modulo from dividing by zero.
  if (!CallSounds.empty()) Say(CallSounds[_calls++ % CallSounds.size()]);
  if (::gluebound::SpeechBubble* bubble = SpeechBubble.Get()) {
    bubble->SetText(kHelpText);
    bubble->Show(false);
  }
}

void Victim::OnPlayerAgreedToHelp(Stage*) {
  helped = true;
  if (::gluebound::SpeechBubble* bubble = SpeechBubble.Get()) bubble->Hide(false);
}

void Victim::OnStageComplete(Stage*) {
  // Told again by a second completion, it has thanked already: one thank-you, one burst of coins.
  if (!helped || _thanked) return;
  // Set before the routine starts, so a completion reported during the six seconds cannot start a
  // second one.
  _thanked = true;
  StartRoutine(OnHelped());
}

gb::Routine Victim::OnHelped() {
  if (gb::Animator* a = animator.Get()) a->SetInteger("action", -1);
  if (::gluebound::SpeechBubble* bubble = SpeechBubble.Get()) bubble->Hide(false);
  co_await gb::WaitForSeconds{kThanksStepSeconds};
  if (::gluebound::SpeechBubble* bubble = SpeechBubble.Get()) {
    bubble->SetText(kThanksText);
    bubble->Show(false);
  }
  Say(ThanksSound);
  if (const Player* player = engine().FindObjectOfTypePreferActive<Player>()) {
    glm::vec3 toPlayer = player->transform().position() - transform().position();
    // Dropping the height keeps the victim upright as it turns. The length test below skips the
    // turn when the player stands straight above or below, where normalizing would divide by zero.
    toPlayer.y = 0;
    if (glm::length(toPlayer) > 1e-4f)
      gb::TweenManager::Of(engine()).DORotateQuaternion(transform(), gb::LookRotation(glm::normalize(toPlayer)),
                                                         kTurnSeconds);
  }
  if (CoinsSpawner* spawner = gameObject().GetComponent<CoinsSpawner>()) spawner->Spawn();
  co_await gb::WaitForSeconds{kThanksStepSeconds};
  if (::gluebound::SpeechBubble* bubble = SpeechBubble.Get()) bubble->Hide(false);
  co_await gb::WaitForSeconds{kThanksStepSeconds};
  // Set only after the last wait, 2 s after the bubble is told to hide; until then the stage stays
  // pending.
  allDone = true;
}

}  // namespace gluebound
