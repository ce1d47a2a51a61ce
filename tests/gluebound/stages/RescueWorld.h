#pragma once

#include <array>
#include <string>
#include <vector>

#include "gluebound/player/Balloon.h"
#include "gluebound/stages/ChainSawRV.h"
#include "gluebound/stages/ChainsawStageRV.h"
#include "gluebound/stages/CoilStageRV.h"
#include "gluebound/stages/PressRV.h"
#include "gluebound/stages/PressStageRV.h"
#include "gluebound/stages/StageRV.h"
#include "gluebound/stages/Victim.h"
#include "gluebound/ui/RVStageView.h"
#include "gluebound/ui/ScreensWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace gluebound::test {

enum class Hazard { Press, Chainsaw, Coil };

inline const char* HazardName(Hazard h) {
  switch (h) {
    case Hazard::Press: return "press";
    case Hazard::Chainsaw: return "chainsaw";
    case Hazard::Coil: return "coil";
  }
  return "?";
}

/// Writes down every call of the rescue flow it hears, in order.
class RecordingRescueListener : public gb::Component, public IRVStageChangeListener {
public:
  std::vector<std::string> calls;
  void OnStageComplete(Stage*) override { calls.push_back("complete"); }
  void OnEnterStage(Stage*) override { calls.push_back("enter"); }
  void OnPlayerAgreedToHelp(Stage*) override { calls.push_back("agreed"); }
  void OnPlayerRefusedToHelp(Stage*) override { calls.push_back("refused"); }
  void OnBeginWatchingRV() override { calls.push_back("watching"); }
  void OnCompleteWatchingRV() override { calls.push_back("watched"); }
};

/// The boot scene of ScreensWorld at a saved level, playing, with the shipped rescue offer, the
/// level's celebration and one shipped rescue stage of `hazard`, all in the running level.
struct RescueWorld : ScreensWorld {
  Hazard hazard;
  StageRV* stage = nullptr;
  RVStageView* view = nullptr;
  Victim* victim = nullptr;
  RecordingRescueListener* heard = nullptr;
  int completions = 0;
  gb::ScopedSubscription<Stage*> completed;
  // Tapes are told apart by address only; nothing here follows one.
  std::array<char, 16> tapeSlots{};

  explicit RescueWorld(Hazard h, int savedLevel = 4) : ScreensWorld(savedLevel), hazard(h) {
    Play();
    gb::Instantiate("templates/ui/RescueOffer.json");
    gb::Instantiate("templates/level/StageFinished.json");
    // Made under an inactive object, so that the recorder is there when the stage gathers.
    gb::GameObject* holder = engine.CreateGameObject("Level");
    holder->SetActive(false);
    gb::GameObject* root = gb::Instantiate(TemplateOf(h), &holder->transform());
    heard = root->AddComponent<RecordingRescueListener>();
    holder->SetActive(true);
    stage = root->GetComponent<StageRV>();
    view = View<RVStageView>();
    victim = stage->gameObject().GetComponentInChildren<Victim>();
    completed = stage->OnCompleteEvent.SubscribeScoped([this](Stage*) { ++completions; });
    Frames(1);
  }

  static std::string TemplateOf(Hazard h) {
    switch (h) {
      case Hazard::Press: return "templates/rescue/PressStage.json";
      case Hazard::Chainsaw: return "templates/rescue/ChainsawStage.json";
      case Hazard::Coil: return "templates/rescue/CoilStage.json";
    }
    return {};
  }

  Tape* TapeNo(int i) { return reinterpret_cast<Tape*>(&tapeSlots.at(static_cast<std::size_t>(i))); }

  gb::Rigidbody* BodyNamed(const std::string& name) const {
    for (gb::Rigidbody* b : stage->gameObject().GetComponentsInChildren<gb::Rigidbody>(/*includeInactive=*/true))
      if (b->gameObject().name() == name) return b;
    return nullptr;
  }
  PressRV* Press() const { return stage->gameObject().GetComponentInChildren<PressRV>(); }
  Balloon* FirstBalloon() const { return stage->gameObject().GetComponentInChildren<Balloon>(); }

  /// The bodies a tape that counts for the hazard holds.
  std::vector<gb::Rigidbody*> CountingBodies() const {
    switch (hazard) {
      case Hazard::Press: return {BodyNamed("Head"), BodyNamed("Post")};
      case Hazard::Chainsaw: return {FirstBalloon()->gameObject().GetComponent<gb::Rigidbody>(), BodyNamed("ChainSaw")};
      case Hazard::Coil: return {BodyNamed("Coil"), BodyNamed("Rail")};
    }
    return {};
  }
  /// The component the tape tells (the tape finds it above the bodies it holds).
  ITapeAttachListener* Listener() const {
    if (hazard == Hazard::Press) return Press();
    return dynamic_cast<ITapeAttachListener*>(stage);
  }
  void Glue(int tape, const std::vector<gb::Rigidbody*>& bodies) { Listener()->OnTapeAttached(bodies, bodies, TapeNo(tape)); }
  /// One counted tape; waits out the blink first, as tapes a second apart do.
  void Snap(int tape) {
    Glue(tape, CountingBodies());
    Seconds(0.5);
  }
  int SnapsToStop() const {
    switch (hazard) {
      case Hazard::Press: return Press()->SnapsToStop;
      case Hazard::Chainsaw: return static_cast<ChainsawStageRV*>(stage)->SnapsToStop;
      case Hazard::Coil: return static_cast<CoilStageRV*>(stage)->SnapsToStop;
    }
    return 0;
  }
  /// Where the hazard is: the head's height, the saw's height, the coil's position.
  glm::vec3 HazardAt() const {
    switch (hazard) {
      case Hazard::Press: return BodyNamed("Head")->transform().position();
      case Hazard::Chainsaw: return BodyNamed("ChainSaw")->transform().position();
      case Hazard::Coil: return BodyNamed("Coil")->transform().position();
    }
    return {};
  }
  bool ConfettiPlayed() const {
    for (const gb::ParticleSystem* p : engine.FindObjectsOfType<gb::ParticleSystem>(true))
      if (p->isPlaying()) return true;
    return false;
  }
  int Coins() const {
    int n = 0;
    for (const gb::GameObject* o : engine.AllObjects()) n += o->name() == "Coin";
    return n;
  }
  /// Progression events "Rv Level N" the analytics SDK received, as "start"/"complete"/"fail".
  std::vector<std::string> RvEvents() const {
    std::vector<std::string> out;
    for (const gb::AnalyticsEvent& e : ctx.analytics->events)
      if (e.kind == gb::AnalyticsEvent::Kind::Progression && e.id.rfind("Rv Level ", 0) == 0)
        out.push_back(e.id + (e.status == gb::AnalyticsStatus::Start      ? " start"
                              : e.status == gb::AnalyticsStatus::Complete ? " complete"
                                                                          : " fail"));
    return out;
  }
};

}  // namespace gluebound::test
