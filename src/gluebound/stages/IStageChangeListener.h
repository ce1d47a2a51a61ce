#pragma once

namespace gluebound {

class Stage;

/// A component beneath a stage that wants to hear when the stage is cleared. The stage gathers
/// its listeners once, at creation, and calls them after its own complete event.
class IStageChangeListener {
public:
  virtual ~IStageChangeListener() = default;
  virtual void OnStageComplete(Stage* stage) = 0;
};

}  // namespace gluebound
