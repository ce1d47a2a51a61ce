#pragma once

namespace gluebound {

class Stage;

/// A component beneath a rescue stage that follows the rescue: gathered by the stage at creation
/// (its victims among them) and told, in this order of a whole rescue, that the player arrived,
/// that watching the ad began and ended, whether the player agreed, and that the stage completed.
class IRVStageChangeListener {
public:
  virtual ~IRVStageChangeListener() = default;
  virtual void OnStageComplete(Stage* stage) = 0;
  virtual void OnEnterStage(Stage* stage) = 0;
  virtual void OnPlayerAgreedToHelp(Stage* stage) = 0;
  virtual void OnPlayerRefusedToHelp(Stage* stage) = 0;
  virtual void OnBeginWatchingRV() = 0;
  virtual void OnCompleteWatchingRV() = 0;
};

}  // namespace gluebound
