#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class AudioClip;
class AudioSource;
class ParticleSystem;
class UiText;
}  // namespace gb

namespace gluebound {

class Stage;

/// The level's cheer when a stage is cleared: a confetti burst in front of the camera and a
/// caption that hops on the screen, and the win sounds one second after the last stage. One per
/// level scene (templates/level/StageFinished.json). Registered as "StageFinished".
class StageFinished : public gb::Component {
public:
  /// The confetti; the particle systems beneath its object burst with it (one colour each).
  gb::Ref<gb::ParticleSystem> fx;
  /// Captions; one is picked at random per celebration.
  std::vector<std::string> strings;
  /// The caption label on a screen canvas; hidden until a celebration.
  gb::Ref<gb::UiText> text;
  gb::Ref<gb::AudioSource> fxAudioSource;
  gb::AudioClip* confettiSound = nullptr;
  gb::AudioClip* winSound = nullptr;
  /// How far in front of the main camera the confetti bursts, metres.
  float fxDistance = 5;
  /// How high the caption hops, canvas units.
  float jumpPower = 80;

  void Start() override;

private:
  void OnStageComplete(Stage* stage);
  void OnLastStageComplete();
  void PlayConfetti();
  void ShowCaption();
  void HideCaption();
  void SetCaptionLift(float lift);

  // The caption's anchored position at start (x, y; z unused).
  glm::vec3 _startPos{0.0f};
  std::vector<gb::Ref<Stage>> _stages;
  std::vector<gb::ScopedSubscription<Stage*>> _stageEvents;
};

}  // namespace gluebound
