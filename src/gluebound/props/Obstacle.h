#pragma once

#include "gluebound/stages/IStageChangeListener.h"
#include "platform/core/Component.h"

namespace gluebound {

/// Marks its object as an obstacle of the stage above it; hears the stage's end and does nothing.
/// Registered as "Obstacle".
class Obstacle : public gb::Component, public IStageChangeListener {
public:
  void OnStageComplete(Stage*) override {}
};

}  // namespace gluebound
