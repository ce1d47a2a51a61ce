#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/input/IInputProvider.h"
#include "gluebound/framework/input/InputManager.h"
#include "gluebound/level/LevelController.h"
#include "gluebound/monetization/MonetizationRig.h"
#include "gluebound/player/Player.h"
#include "gluebound/stages/Stage.h"
#include "gluebound/tape/Tape.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/publisher/RemoteConfig.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Instantiate.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "support/TestContext.h"
#include "support/TestPaths.h"

namespace gluebound::test {

/// A stage that begins and completes when told: it raises its events and nothing else.
class ScriptedStage : public Stage {
public:
  std::optional<glm::vec3> lookPoint;

  void OnBeginTrigger() override { OnBeginEvent.Raise(this); }
  std::optional<glm::vec3> GetLookPoint() const override { return lookPoint; }
  void Finish() { OnCompleteEvent.Raise(this); }
};

/// The pointer as the test sets it; a press and a release last one frame.
class TestPointer : public IInputProvider {
public:
  glm::vec3 position{0.0f};
  bool down = false, held = false, up = false;

  glm::vec3 mousePosition() const override { return position; }
  bool GetMouseButtonUp(int button) const override { return button == 0 && up; }
  bool GetMouseButton(int button) const override { return button == 0 && held; }
  bool GetMouseButtonDown(int button) const override { return button == 0 && down; }
  bool GetKeyDown(gb::Key) const override { return false; }
  bool GetKeyUp(gb::Key) const override { return false; }
};

/// The start panel: its press begins the game, in the same frame and before the level sees it.
class TestStartPanel : public gb::Component {
public:
  GameController* controller = nullptr;
  void Update() override {
    if (controller->gameModel->State == GameState::StartMenu &&
        InputManager::Of(engine()).Provider().GetMouseButtonDown(0))
      controller->BeginGame();
  }
};

/// What a test level holds besides its controller.
struct LevelParts {
  int stageCount = 1;
  bool player = true;
  bool path = true;
  /// The player is the shipped template, with the level camera inside it.
  bool playerTemplate = false;
  /// Remote configuration values when the level wakes.
  const char* remote = "{}";
  /// Makes what the boot scene holds besides the game controller (a shop, say), after the
  /// controller and before the level's objects.
  std::function<void(gb::Engine&)> boot = nullptr;
};

/// A level in one engine: the game controller over a model in play (no loader, no ads), a start
/// panel, the main camera at the origin looking along +z at a portrait screen, the player, a
/// straight path along +z, `stageCount` scripted stages and the level controller, made in that
/// order. The tapes are the shipped template.
struct LevelWorld {
  static constexpr glm::ivec2 kScreen{540, 960};
  static constexpr float kFrame = 1.0f / 60;

  gb::test::TestContext ctx;
  gb::LogCapture log;
  gb::Engine& engine = ctx.engine;
  GameModel model;
  TestPointer* pointer = nullptr;
  GameController* game = nullptr;
  gb::Camera* camera = nullptr;
  gb::Light* sun = nullptr;
  Player* player = nullptr;
  gb::Spline* path = nullptr;
  std::vector<ScriptedStage*> stages;
  LevelController* level = nullptr;
  std::vector<int> stageOrdinals;
  int created = 0, thrown = 0, canceled = 0;

  explicit LevelWorld(LevelParts parts = {}) {
    engine.scenes().SetAssetRoot(gb::test::SourcePath("assets"));
    ctx.platform.screen().SetSize(kScreen);
    EXPECT_TRUE(ctx.platform.remoteConfig().LoadJson(parts.remote));
    auto owned = std::make_unique<TestPointer>();
    pointer = owned.get();
    InputManager::Of(engine).SetProvider(std::move(owned));

    model.SetName("GameModel");
    game = AddConfigured<GameController>(engine, "GameController", [&](GameController& c) { c.gameModel = &model; });
    // The level has loaded: the model's start-up read is behind it.
    model.LoadLevel();
    model.StartMenu();
    engine.CreateGameObject("StartPanel")->AddComponent<TestStartPanel>()->controller = game;
    if (parts.boot) parts.boot(engine);

    if (!parts.playerTemplate) {
      gb::GameObject* eye = engine.CreateGameObject("Main Camera");
      eye->SetTag("MainCamera");
      camera = eye->AddComponent<gb::Camera>();
    }

    sun = engine.CreateGameObject("Sun")->AddComponent<gb::Light>();
    if (parts.path) {
      path = AddConfigured<gb::Spline>(engine, "Path", [](gb::Spline& s) {
        s.points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};
      });
    }
    if (parts.playerTemplate) {
      gb::GameObject* body = gb::Instantiate("templates/Player.json");
      player = body ? body->GetComponent<Player>() : nullptr;
      camera = gb::Camera::main(engine);
    } else if (parts.player) {
      player = AddConfigured<Player>(engine, "Player", [](Player& p) {
        p.gameObject().AddComponent<gb::SplineFollower>();
        p.MoveSpeed = 0;  // stands at the start unless a test makes it walk
      });
    }
    for (int i = 0; i < parts.stageCount; ++i)
      stages.push_back(engine.CreateGameObject("Stage" + std::to_string(i + 1))->AddComponent<ScriptedStage>());
    level = engine.CreateGameObject("LevelController")->AddComponent<LevelController>();
    level->OnStageCompleted.Subscribe([this](int n) { stageOrdinals.push_back(n); });
    level->OnTapeCreated.Subscribe([this](Tape*) { ++created; });
    level->OnTapeThrown.Subscribe([this](Tape*) { ++thrown; });
    level->OnTapeCanceled.Subscribe([this](Tape*) { ++canceled; });
    Frames(1);
  }

  void Frames(int n, float seconds = kFrame) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(seconds);
      pointer->down = pointer->up = false;
    }
  }
  void Play() {
    model.BeginGame();
    Frames(1);
  }
  void Press(glm::vec2 at) {
    pointer->position = {at, 0};
    pointer->down = pointer->held = true;
    Frames(1);
  }
  void DragTo(glm::vec2 at, int frames = 1) {
    pointer->position = {at, 0};
    Frames(frames);
  }
  void Release() {
    pointer->held = false;
    pointer->up = true;
    Frames(1);
  }
  /// Press at the screen's middle, drag `pixels` to the right over a few frames, release.
  void ThrowOne(float pixels = 200) {
    const glm::vec2 middle = glm::vec2(kScreen) / 2.0f;
    Press(middle);
    DragTo(middle + glm::vec2(pixels, 0), 3);
    Release();
  }
};

}  // namespace gluebound::test
