// Each of the game's console commands driven through its control in the shipped game, headless.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/App.h"
#include "gluebound/console/GameCommands.h"
#include "gluebound/console/HyperConsole.h"
#include "gluebound/effects/Clouds.h"
#include "gluebound/effects/SkySetter.h"
#include "gluebound/enemies/Enemy.h"
#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/levels/HyperLoader.h"
#include "gluebound/monetization/Rewarded.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/ui/SoundButtonView.h"
#include "platform/context/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

// What a case's two functions get to work with. The test body builds one on the stack in the
// frame-end handler, so a World lives for one call only. A function that leaves a subscriber
// behind must capture the object referred to, as "Reset to beginning" does with the model, and not
// the World.
struct World {
  App& app;
  gb::Engine& engine;
  HyperConsole& console;
  GameCommands& commands;
  GameModel& model;
  gb::LogCapture& log;
};

// One command and its proof. The test calls drive once, after the game has stayed in the given
// state for ten frames, and check 60 frames after that. An ASSERT that fails in either function
// leaves only that function, and the run goes on to its last frame.
struct Case {
  const char* label;
  GameState in;  // where the command is given
  std::function<void(World&)> drive;
  std::function<void(World&)> check;  // a second later
};

// The states a command led through (a reload passes Loading).
std::vector<GameState> g_states;

// False when the level has no enemies, so a command that should reach them cannot pass by having
// nothing to test.
bool AllEnemies(gb::Engine& engine, const std::function<bool(Enemy&)>& test) {
  auto enemies = engine.FindObjectsOfType<Enemy>();
  if (enemies.empty()) return false;
  for (Enemy* e : enemies)
    if (!test(*e)) return false;
  return true;
}

// Each entry runs in an App of its own with a fresh data folder, so their order does not matter
// and none sees what another changed.
const Case kCases[] = {
    {"Chromakey", GameState::Game, [](World& w) { w.console.Find<ConsoleButton>("Chromakey")->Click(); },
     [](World& w) {
       auto renderers = w.engine.FindObjectsOfType<gb::MeshRenderer>();
       // Without this, a level with no renderers would let the loop below pass unrun.
       ASSERT_FALSE(renderers.empty());
       for (gb::MeshRenderer* r : renderers)
         for (const auto& m : r->materials()) {
           // Fog is switched by a shader keyword and by a float, and both have to be off.
           EXPECT_FALSE(m->IsKeywordEnabled("FOG_ENABLED"));
           EXPECT_EQ(m->GetFloat("_FogEnabled"), 0.0f);
         }
       // A step whose object the level lacks says so.
       if (const SkySetter* sky = w.engine.FindObjectOfType<SkySetter>()) {
         EXPECT_EQ(sky->Top, (gb::Color{0, 1, 0, 1}));
         EXPECT_EQ(sky->Bottom, (gb::Color{0, 1, 0, 1}));
       } else {
         EXPECT_TRUE(w.log.Contains("Chromakey: the scene has no sky setter"));
       }
       // The lookup with true also finds inactive objects. Clouds found by it but not by the plain
       // lookup are there and switched off, which is what the command should leave.
       if (w.engine.FindObjectOfType<Clouds>(true)) EXPECT_FALSE(w.engine.FindObjectOfType<Clouds>());
       else EXPECT_TRUE(w.log.Contains("Chromakey: the scene has no clouds"));
       EXPECT_TRUE(w.log.Contains("Chromakey: the scene has no \"Water\""));
     }},
    {"Red enemy", GameState::Game, [](World& w) { w.console.Find<ConsoleButton>("Red enemy")->Click(); },
     [](World& w) {
       // A missing skin counts as a failure. The texture has to be gone as well as the colour set,
       // or the picture would tint the red.
       EXPECT_TRUE(AllEnemies(w.engine, [](Enemy& e) {
         auto* skin = e.gameObject().GetComponentInChildren<gb::SkinnedMeshRenderer>(true);
         return skin && skin->material()->color() == GameCommands::RED_COLOR && skin->material()->GetTexture("_MainTex").empty();
       }));
     }},
    {"Hide Ads", GameState::StartMenu, [](World& w) { w.console.Find<ConsoleButton>("Hide Ads")->Click(); },
     [](World& w) {
       EXPECT_FALSE(w.engine.FindObjectOfType<Rewarded>()->AdsEnabled());
       EXPECT_FALSE(w.app.platform().ads().IsBannerVisible());
     }},
    {"Hide UI", GameState::StartMenu, [](World& w) { w.console.Find<ConsoleButton>("Hide UI")->Click(); },
     [](World& w) {
       EXPECT_FALSE(w.commands.uiEnabled);
       // The start menu's sound button carries the hide mark: shown, but its object is off.
       const SoundButtonView* sound = w.engine.FindObjectOfType<SoundButtonView>(/*includeInactive=*/true);
       ASSERT_NE(sound, nullptr);
       EXPECT_TRUE(sound->IsViewActive());
       EXPECT_FALSE(sound->View->activeSelf());
     }},
    {"Reset to beginning", GameState::StartMenu,
     [](World& w) {
       w.model.Level = 4;  // as if four levels were won
       // The list is shared by the whole file, so it is emptied before this run writes to it.
       g_states.clear();
       // Subscribed before the click, or the change to Loading would be missed. The StartMenu the
       // game is already in is not recorded, so the expected list is Loading, then StartMenu.
       w.model.StateChangedEvent.Subscribe([&model = w.model] { g_states.push_back(model.State); });
       w.console.Find<ConsoleButton>("Reset to beginning")->Click();
     },
     [](World& w) {
       EXPECT_EQ(w.model.Level, 0);
       EXPECT_EQ(g_states, (std::vector<GameState>{GameState::Loading, GameState::StartMenu}));
       const HyperLoader* loader = w.engine.FindObjectOfType<HyperLoader>();
       EXPECT_EQ(*loader->CurrentLevel, loader->Levels[static_cast<std::size_t>(0)]);
     }},
    {"Unlock all items", GameState::StartMenu, [](World& w) { w.console.Find<ConsoleButton>("Unlock all items")->Click(); },
     [](World& w) {
       const ShopController* shop = w.engine.FindObjectOfType<ShopController>();
       // An empty shop would make the loop below prove nothing.
       ASSERT_TRUE(shop && shop->Model && !shop->Model->Items.empty());
       for (const ItemModel* item : shop->Model->Items) EXPECT_TRUE(item->IsUnlocked()) << item->ItemName;
     }},
    {"Win Level", GameState::Game, [](World& w) { w.console.Find<ConsoleButton>("Win Level")->Click(); },
     [](World& w) {
       EXPECT_EQ(w.model.State, GameState::LevelCompleted);
       // The data folder is fresh, so the count starts at 0 and one win makes it 1.
       EXPECT_EQ(w.model.Level, 1);
     }},
    {"Win Level outside play", GameState::StartMenu, [](World& w) { w.console.Find<ConsoleButton>("Win Level")->Click(); },
     [](World& w) {
       EXPECT_EQ(w.model.State, GameState::StartMenu);
       EXPECT_EQ(w.model.Level, 0);
       EXPECT_TRUE(w.log.Contains("Win Level: no level is being played"));
     }},
    {"Enemy size", GameState::Game, [](World& w) { w.console.Find<ConsoleSlider>("Enemy size")->SetValue(2.5f); },
     [](World& w) {
       // 2.5 is exact in binary, so plain equality is enough here and for the scale.
       EXPECT_EQ(w.commands.enemySize, 2.5f);
       EXPECT_TRUE(AllEnemies(w.engine, [](Enemy& e) { return e.transform().localScale() == glm::vec3(2.5f); }));
     }},
    {"Level", GameState::StartMenu,
     [](World& w) {
       auto* selector = w.console.Find<ConsoleSelector>("Level");
       EXPECT_EQ(selector->index, 0);
       // Right only moves the choice, from index 0 to 1; Action is what hands it to the command.
       selector->Right();
       selector->Action();
     },
     [](World& w) {
       const HyperLoader* loader = w.engine.FindObjectOfType<HyperLoader>();
       // The command keeps the level's ix, not its position in the list.
       EXPECT_EQ(w.commands.selectedLevel, loader->Levels[1].ix);
       EXPECT_EQ(*loader->CurrentLevel, loader->Levels[1]);
       EXPECT_EQ(w.model.Level, 0);  // the counter stays
       EXPECT_EQ(w.model.State, GameState::StartMenu);
     }},
};

// Plays the whole table, one game for each case. The commands are given and checked inside a
// frame-end handler while Run is going, so the checked flag is needed to notice a case whose state
// never came.
TEST(GameCommands, EachCommandThroughItsControl) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    // Declared before the App, so the data folder outlives the game that writes to it.
    gb::test::TempAssetRoot scratch;
    RunOptions o;
    o.headless = true;
    o.assetsDir = gb::test::SourcePath("assets");
    o.dataDir = scratch.path() + "/data";
    // Has to hold the load, the ten steady frames and the 60 before the check: a command given
    // after about frame 340 would never be checked.
    o.frames = 400;
    o.autoBegin = c.in == GameState::Game;
    gb::LogCapture log;
    App app(o);
    int framesIn = 0;
    int givenAt = -1;
    bool checked = false;
    app.engine().AddPhaseHandler(gb::FramePhase::FrameEnd, [&] {
      gb::Engine& engine = app.engine();
      // Looked up again each frame: the objects may not exist in the first frames, and some
      // commands reload the level.
      auto* console = engine.FindObjectOfType<HyperConsole>();
      auto* commands = engine.FindObjectOfType<GameCommands>();
      auto* controller = engine.FindObjectOfType<GameController>();
      if (!console || !commands || !controller || !controller->gameModel || checked) return;
      World w{app, engine, *console, *commands, *controller->gameModel, log};
      const int frame = engine.time().frameCount;
      if (givenAt < 0) {
        // Counts frames in a row: nine in the wanted state and then one in another start again
        // from 0. This keeps a command from being given in a state that is only passed through.
        framesIn = controller->gameModel->State == c.in ? framesIn + 1 : 0;
        if (framesIn < 10) return;
        // The controls are built at the first Show, so Find in drive would have nothing to return
        // before it.
        if (!console->consoleVisible) console->Show();
        c.drive(w);
        givenAt = frame;
      } else if (frame == givenAt + 60) {
        c.check(w);
        checked = true;
      }
    });
    EXPECT_EQ(app.Run(), 0);
    // Fails the case if the check was never called; its expectations would otherwise be skipped in
    // silence.
    EXPECT_TRUE(checked) << "never reached " << ToString(c.in);
  }
}

}  // namespace
}  // namespace gluebound
