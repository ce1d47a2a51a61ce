#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gluebound/stages/Stage.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
}  // namespace gb

namespace gluebound {

class Analytics;
class GameController;
class IRVStageChangeListener;
class Victim;

/// A stage with a victim to save from a hazard. When the player reaches it, the rescue offer
/// (`RVStageView`) asks for help, paid with a rewarded ad. Refusing (the ignore button, the
/// countdown, an ad not watched to the end) completes the stage at once, without a celebration.
/// After a watched ad the player must stop the hazard with tapes; the hazard's side then calls
/// `OnComplete`, which only marks the rescue pending: the stage completes when every victim has
/// thanked the player. The hazard kinds derive from it. Registered as "StageRV".
///
/// A rescue stage without a victim (or, for a kind, without its hazard) cannot be played: it
/// logs an error when it begins and completes as a refusal. `--check` reports it (`Missing`).
class StageRV : public Stage {
public:
  /// Hints shown once the player agreed and may act; hidden at the first pointer release after
  /// `kHintsMinSeconds`.
  std::vector<gb::Ref<gb::GameObject>> AttentionBubbles;

  static constexpr double kHintsMinSeconds = 1.0;

  bool AgreedToHelp() const { return agreedToHelp; }
  /// The hazard is stopped; the victims are thanking.
  bool PendingComplete() const { return pendingComplete; }
  /// The ad step is over.
  bool Active() const { return active; }
  const std::vector<gb::Ref<Victim>>& Victims() const { return victims; }

  /// The kind of hazard ("press", "chainsaw", "coil"); "none" for a bare rescue stage.
  virtual const char* HazardName() const { return "none"; }
  /// Counted tapes so far.
  virtual int Snaps() const { return 0; }
  /// What the stage lacks to be played ("no Victim beneath it"); empty when it is whole.
  virtual std::string Missing() const;

  void OnBeginTrigger() override;
  std::optional<glm::vec3> GetLookPoint() const override;
  void Update() override;

  virtual void PlayerAgreedToHelp();
  virtual void PlayerRefusedToHelp();
  virtual void OnBeginWatchingRV();
  virtual void OnCompleteWatchingRV();

protected:
  void OnFail() override;
  bool CheckComplete() const override;
  void OnComplete() override;
  void Awake() override;

  /// The hazard's part of `Missing`: empty when it has what it needs.
  virtual std::string MissingHazard() const { return {}; }
  int Level() const;

  std::vector<gb::Ref<gb::Component>> rvStageChangeListenerObjects;
  std::vector<IRVStageChangeListener*> rvStageChangeListener;
  std::vector<gb::Ref<Victim>> victims;
  bool pendingComplete = false;
  bool agreedToHelp = false;
  bool active = false;
  double attentionBubblesShowTime = -999;
  gb::Ref<Analytics> analytics;
  gb::Ref<GameController> gameController;

private:
  bool VictimsDone() const;
  template <typename Call>
  void TellListeners(Call call);
  void ShowHints(bool show);
  bool _hintsShown = false;
};

}  // namespace gluebound
