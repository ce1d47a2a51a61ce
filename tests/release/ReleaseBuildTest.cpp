// What a release build leaves out: the development console. The same test runs in development
// builds, where the console is there and answers.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "platform/context/Platform.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/DevPanel.h"
#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

#ifdef GLUEBOUND_DEVELOPMENT
constexpr bool kDevelopment = true;
#else
constexpr bool kDevelopment = false;
#endif

TEST(ReleaseBuild, RegistryHasConsoleTypesOnlyInDevelopment) {
  const gb::TypeRegistry& registry = gb::TypeRegistry::Instance();
  for (const char* name : {"HyperConsole", "GameCommands", "ConsoleEnemy"})
    EXPECT_EQ(registry.Find(name) != nullptr, kDevelopment) << name;
  bool anyCommand = false;
  for (const gb::TypeInfo* type : registry.All()) {
    for (const gb::MethodInfo& m : type->methods) anyCommand = anyCommand || m.command.has_value();
    for (const gb::FieldInfo& f : type->fields) anyCommand = anyCommand || f.command.has_value();
  }
  EXPECT_EQ(anyCommand, kDevelopment);
}

// In play, backquote, W and three fingers: a release build stays in the level and draws no
// panel; a development build opens the console and W wins the level.
TEST(ReleaseBuild, ConsoleKeysAndGestureInPlay) {
  gb::test::TempAssetRoot scratch;
  RunOptions o;
  o.headless = true;
  o.assetsDir = gb::test::SourcePath("assets");
  o.dataDir = scratch.path() + "/data";
  o.frames = 200;
  o.autoBegin = true;
  App app(o);
  gb::ScriptedInputSource input;
  app.SetInputSource(&input);
  bool scripted = false;
  bool panelSeen = false;
  GameState state = GameState::Unknown;
  app.engine().AddPhaseHandler(gb::FramePhase::FrameEnd, [&] {
    const auto* controller = app.engine().FindObjectOfType<GameController>();
    if (!controller || !controller->gameModel) return;
    state = controller->gameModel->State;
    const int next = app.engine().time().frameCount + 1;
    if (!scripted && state == GameState::Game) {
      input.KeyDown(next, gb::Key::BackQuote).KeyUp(next + 1, gb::Key::BackQuote);
      input.FingerDown(next + 2, 1).FingerDown(next + 2, 2).FingerDown(next + 2, 3);
      input.FingerUp(next + 3, 1).FingerUp(next + 3, 2).FingerUp(next + 3, 3);
      input.KeyDown(next + 4, gb::Key::W).KeyUp(next + 5, gb::Key::W);
      scripted = true;
    }
    const gb::DevPanel* panel = app.engine().FindService<gb::DevPanel>();
    panelSeen = panelSeen || (panel && (panel->panelVisible || panel->cornerAlpha > 0));
  });
  ASSERT_EQ(app.Run(), 0);
  ASSERT_TRUE(scripted) << "the level was never begun";
  if (kDevelopment) {
    EXPECT_TRUE(panelSeen);
    EXPECT_EQ(state, GameState::LevelCompleted);
  } else {
    EXPECT_FALSE(panelSeen);
    EXPECT_EQ(app.engine().FindService<gb::DevPanel>(), nullptr);
    EXPECT_EQ(state, GameState::Game);
  }
}

}  // namespace
}  // namespace gluebound
