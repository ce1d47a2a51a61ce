#pragma once

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/Event.h"

namespace gluebound {

/// Shown while a level scene loads (state Loading), hidden otherwise. Subscribes at creation, so
/// it sees the first load. Registered as "LoadingView".
class LoadingView : public HyperView {
public:
  void Awake() override;
  void OnDestroy() override;

private:
  void OnStateChanged();
  gb::ScopedSubscription<> _stateChanged;
};

}  // namespace gluebound
