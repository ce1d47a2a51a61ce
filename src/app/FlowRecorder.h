#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gluebound/flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/publisher/AdsRecords.h"

namespace gb {
class Scene;
}  // namespace gb

namespace gluebound {

class GameController;
class GameModel;
class HyperLoader;
class HyperRewarded;
class Rewarded;

/// Notes what the game flow did during a run, with frame numbers, for the run report: every state
/// change of the game model, every level scene made active, every interstitial the ad SDK ended
/// (closed or failed to show) and every rewarded result of the ad gateway.
///
/// Add it after the boot scene is loaded, on an object kept across loads; it finds the game
/// controller, loader and gateway by type then. Without a game controller it notes nothing.
class FlowRecorder : public gb::Component {
public:
  struct StateChange {
    int frame;
    GameState state;
    int level;
  };
  struct LevelActivation {
    int frame;
    std::string scene;  ///< the build scene's file stem
    int buildIndex;
  };
  struct Interstitial {
    int frame;  ///< frame whose end delivered the close or failure
    int showId;
    bool closed;  ///< false: the show failed
    GameState state;
    int level;
  };
  struct RewardedResult {
    int frame;
    bool shown;
    std::string reason;
    int level;
  };

  std::vector<StateChange> stateChanges;
  std::vector<LevelActivation> levelActivations;
  std::vector<Interstitial> interstitials;
  std::vector<RewardedResult> rewarded;

  /// The report's "game" section without analytics: the model's state, level, money and
  /// settings, the loaded level entry, and the lists above. Null without a game controller.
  nlohmann::json ToJson() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

private:
  gb::Ref<HyperLoader> _loader;
  gb::Ref<Rewarded> _gateway;
  gb::Ref<HyperRewarded> _front;
  GameModel* _model = nullptr;
  const gb::Scene* _activeLevel = nullptr;
  gb::ScopedSubscription<> _stateSubscription;
  gb::ScopedSubscription<bool> _rewardedSubscription;
  gb::ScopedSubscription<const gb::AdInfo&> _interstitialClosed;
  gb::ScopedSubscription<const gb::AdError&, const gb::AdInfo&> _interstitialFailed;
};

}  // namespace gluebound
