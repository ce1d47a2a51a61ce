/*
 * Celebrates completed stages with confetti, a caption and sounds. Start collects the scene's
 * stages and subscribes to each completion, so a stage created later is not followed.
 * OnStageComplete first checks whether all stages are done, then decides whether this one earns
 * confetti and a caption. The caption runs as a tween sequence that shows, lifts and hides the
 * label, with SetCaptionLift placing it relative to the position saved in Start.
 */
#include "gluebound/stages/StageFinished.h"

#include <algorithm>

#include "gluebound/framework/helpers/ListEx.h"
#include "gluebound/stages/Stage.h"
#include "gluebound/stages/StageRV.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<StageFinished>("StageFinished")
                            .Field("fx", &StageFinished::fx)
                            .Field("strings", &StageFinished::strings)
                            .Field("text", &StageFinished::text)
                            .Field("fxAudioSource", &StageFinished::fxAudioSource)
                            .Field("confettiSound", &StageFinished::confettiSound)
                            .Field("winSound", &StageFinished::winSound)
                            .Field("fxDistance", &StageFinished::fxDistance, 0.0, 1000.0)
                            .Field("jumpPower", &StageFinished::jumpPower, 0.0, 10000.0);

constexpr float kCaptionDelay = 1.0f;
constexpr float kCaptionHop = 0.5f;
constexpr float kCaptionShown = 1.0f;
constexpr float kWinSoundsDelay = 1.0f;
}  // namespace

void StageFinished::Start() {
  for (Stage* stage : engine().FindObjectsOfType<Stage>()) {
    _stages.emplace_back(stage);
    _stageEvents.push_back(stage->OnCompleteEvent.SubscribeScoped([this](Stage* s) { OnStageComplete(s); }));
  }
  if (gb::UiText* label = text.Get()) {
    if (const auto* rect = label->gameObject().GetComponent<gb::UiRect>())
      _startPos = glm::vec3(rect->anchoredPosition, 0.0f);
    label->gameObject().SetActive(false);
  }
}

void StageFinished::OnStageComplete(Stage* stage) {
  // Tested before the returns below, so the win sounds play even when the last stage shows no
  // confetti or was a declined rescue. A stage whose object is gone counts as complete.
  if (std::all_of(_stages.begin(), _stages.end(), [](const gb::Ref<Stage>& s) { return !s || s->IsComplete(); }))
    OnLastStageComplete();
  if (!stage->ShowConfetti) return;
  // A rescue the player turned down is skipped, not cleared.
  if (const auto* rescue = dynamic_cast<const StageRV*>(stage); rescue && !rescue->AgreedToHelp()) return;

  PlayConfetti();
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  // Counted from the completion, the caption appears at 1 s, lands from its hop at 1.5 s and is
  // hidden at 2.5 s.
  gb::Sequence sequence = tweens.CreateSequence(*this);
  sequence.AppendInterval(kCaptionDelay);
  sequence.AppendCallback([this] { ShowCaption(); });
  // A canvas lays its labels out by their rectangles, so the hop lifts the rectangle.
  sequence.Append(tweens.To(*this, 0.0f, 1.0f, kCaptionHop, [this](float t) { SetCaptionLift(4.0f * t * (1.0f - t)); }));
  sequence.AppendInterval(kCaptionShown);
  sequence.AppendCallback([this] { HideCaption(); });
}

void StageFinished::OnLastStageComplete() {
  // The source is looked up when the delay ends, so one that has gone by then is skipped.
  gb::TweenManager::Of(engine()).DelayedCall(*this, kWinSoundsDelay, [this] {
    if (gb::AudioSource* source = fxAudioSource.Get()) {
      source->PlayOneShot(confettiSound);
      source->PlayOneShot(winSound);
    }
  });
}

void StageFinished::PlayConfetti() {
  gb::ParticleSystem* burst = fx.Get();
  if (!burst) return;
  // Without a main camera the burst plays where it stands.
  if (gb::Camera* camera = gb::Camera::main(engine())) {
    const gb::Transform& eye = camera->transform();
    burst->transform().SetPosition(eye.position() + eye.forward() * fxDistance);
  }
  for (gb::ParticleSystem* system : burst->gameObject().GetComponentsInChildren<gb::ParticleSystem>()) system->Play();
}

void StageFinished::ShowCaption() {
  gb::UiText* label = text.Get();
  if (!label) return;
  // When no string is drawn the label keeps its present text.
  if (std::optional<std::string> caption = ListEx::RandomElement(strings)) label->text = *caption;
  SetCaptionLift(0);
  label->gameObject().SetActive(true);
}

void StageFinished::HideCaption() {
  gb::UiText* label = text.Get();
  if (!label) return;
  SetCaptionLift(0);
  label->gameObject().SetActive(false);
}

// The hop passes 4t(1 - t), which is 0 at both ends and 1 halfway: at t = 0.25 the lift is 0.75,
// so a jumpPower of 80 raises the label by 60.
void StageFinished::SetCaptionLift(float lift) {
  gb::UiText* label = text.Get();
  if (!label) return;
  if (auto* rect = label->gameObject().GetComponent<gb::UiRect>())
    rect->anchoredPosition = glm::vec2(_startPos.x, _startPos.y + lift * jumpPower);
}

}  // namespace gluebound
