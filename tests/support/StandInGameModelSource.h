#pragma once

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace gluebound::test {

/// Hands a test's own game model to the framework where the game controller would: put one on an
/// object with `PutGameModel`. No controller behind it.
class StandInGameModelSource : public gb::Component, public GameModelSource {
public:
  ::gluebound::GameModel* model = nullptr;

  GameController* Controller() override { return nullptr; }
  ::gluebound::GameModel* GameModel() const override { return model; }
  bool VibrationEnabled() const override { return model && model->VibrationEnabled; }
};

/// A new object carrying a stand-in for `model`.
inline StandInGameModelSource* PutGameModel(gb::Engine& engine, ::gluebound::GameModel* model) {
  auto* source = engine.CreateGameObject("game model source")->AddComponent<StandInGameModelSource>();
  source->model = model;
  return source;
}

}  // namespace gluebound::test
