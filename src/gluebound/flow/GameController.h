#pragma once

#include <functional>
#include <memory>

#include "gluebound/framework/core/AdGateway.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/publisher/AdsRecords.h"

namespace gluebound {

class GameModel;
class GlobalsModel;
class HyperLoader;

/// The top-level flow: drives the game model's state machine, asks the level loader for the
/// level of the model's counter, places interstitials between levels, pays the extra victory
/// reward and shows the bottom banner. One instance lives in the boot scene (registered as
/// "GameController", scene fields `gameModel`, `globals`). Screens and the level controller never
/// change the game state themselves; they call this.
///
/// Start-up: at creation the game model is loaded from its save file, the loader, the ad front
/// and the gateway are looked up, and a banner is requested; when first enabled the remote level
/// remap is applied and the model's level is loaded.
///
/// Interstitials: the finish of a level shows one first when "B_INT_AFTER" is false, the loads of
/// `NextLevel`/`RestartLevel(true)` when it is true; never while `Level` is below
/// `kFirstLevelWithInterstitials`, and only
/// when the gateway has one available. Waiting for it ends at the gateway's
/// `InterstitialShownEvent`, or after `kAdResultTimeoutSeconds` of focused time (a warning)
/// so that a lost close notification cannot freeze the game.
///
/// Repeated requests: `NextLevel`, `RestartLevel`, `Revive` and `FinishLevel` are ignored (and
/// logged) while a load or finish of this controller is pending: from the request until the new
/// level reached the start menu, or until the finish reached the model. So a double tap on an
/// end screen loads once, and a skip-level reward skips one level.
class GameController : public gb::Component, public GameModelSource {
public:
  /// The game model (scene asset). Loaded at creation; when the scene gives none, a model of the
  /// controller's own, saved as "GameModel", stands in (logged as an error).
  ::gluebound::GameModel* gameModel = nullptr;
  /// Economy constants (scene asset); defaults stand in when the scene gives none.
  GlobalsModel* globals = nullptr;
  /// Found in the loaded scenes at creation.
  gb::Ref<HyperLoader> LevelLoader;
  gb::InterfaceRef<IInterstitialFront> HyperRewarded;
  gb::InterfaceRef<IAdGateway> Rewarded;

  /// No interstitial while the level counter is below this: the first two levels play without.
  static constexpr int kFirstLevelWithInterstitials = 2;

  GameController();
  ~GameController() override;

  ::gluebound::GameModel* GameModel() const override { return gameModel; }
  GameController* Controller() override { return this; }
  bool VibrationEnabled() const override;
  const GlobalsModel* Globals() const { return globals; }

  /// Loads the level of `GameModel.Level`: state Loading, then StartMenu once its scene is
  /// active. Does nothing while Loading, and logs instead of entering Loading when there is no
  /// loader or level entry, or the loader is busy with a load it was given directly.
  void LoadGame();
  /// The same for the level entry that loads build index `ix` (the console's level selector);
  /// `Level` is unchanged. An index no entry loads is logged and ignored.
  void LoadGame(int ix);
  /// State StartMenu; shows the banner when ads are enabled and "B_AD_BANNER" is true.
  void StartMenu();
  /// State Game (the first press on the start panel).
  void BeginGame();
  /// Finishes the level (after an interstitial when "B_INT_AFTER" is false); returns at once.
  /// Ignored (logged) unless a level is in play (state Game): the model would finish nothing.
  void FinishLevel(bool victory, int mul);
  /// Loads the level of `GameModel.Level` (after an interstitial when asked); returns at once.
  void NextLevel(bool showInterstitial);
  void RestartLevel(bool showInterstitial);
  /// Skips the failed level: Level + 1 (saved), then its load without interstitial.
  void Revive();
  /// Pays LevelMoney x (WinMul - 1) x LevelMul on top of the finish's LevelMoney x LevelMul.
  void EndLevelReward();
  void ItemUnlocked();
  void Shop();

  /// A load or finish of this controller is under way (see above).
  bool IsFlowPending() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  bool RefusedWhilePending(const char* request) const;
  bool CanStartLoad(const char* request) const;
  std::function<void()> StartMenuWhenLoaded();
  bool InterstitialAllowed() const;
  void StartLoad(bool showInterstitial);
  /// Shows the banner when ads are on and "B_AD_BANNER" asks for it: once it loads, and at every
  /// start menu.
  void ShowBannerIfAllowed();
  gb::Routine FinishRoutine(bool victory, int mul);
  gb::Routine LoadRoutine(bool showInterstitial);
  gb::Routine InterstitialRoutine();

  std::unique_ptr<::gluebound::GameModel> _ownModel;
  std::unique_ptr<GlobalsModel> _ownGlobals;
  gb::RoutineHandle _finishing;
  gb::RoutineHandle _loading;
  gb::ScopedSubscription<const gb::AdInfo&> _bannerSubscription;
};

}  // namespace gluebound
