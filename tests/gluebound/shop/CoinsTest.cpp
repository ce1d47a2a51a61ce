/*
 * Follows level coins from a spawner's burst to the game model's money, and checks the views that
 * show the balance. CoinWorld supplies an engine, a model in play and a record of each credited
 * amount; with a mover, coins fly to a counter and are credited on arrival, and without one they
 * are credited at once. Tests step the engine and then count coin objects and credits, also when
 * coins are destroyed or their level is unloaded on the way. The later tests cover the counter's
 * text, its visibility, its own burst of UI coins and the bump of a plain counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../monetization/MonetizationRig.h"
#include "gluebound/effects/WorldToUi.h"
#include "gluebound/enemies/EnemyWorld.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/shop/CoinCounter.h"
#include "gluebound/shop/CoinCounterView.h"
#include "gluebound/shop/CoinsSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/StandInGameModelSource.h"
#include "support/TestContext.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

constexpr double kFrame = 1.0 / 60;

/// The game's real coin templates on a game model at level 2, in state Game; optionally the
/// counter's mover under a camera.
struct CoinWorld {
  gb::test::TestContext ctx;
  gb::Engine& engine = ctx.engine;
  GameModel model;
  std::vector<int> credited;  ///< every AddLevelMoney amount, in order

  explicit CoinWorld(bool withMover) {
    // Lets the relative paths used below, such as templates/Coin.json, find the real templates.
    engine.scenes().SetAssetRoot(gb::test::SourcePath("assets"));
    model.SetName("GameModel");
    model.Level = 2;
    model.State = GameState::Game;
    test::PutGameModel(engine, &model);
    // The handler keeps a pointer to this world, so a CoinWorld must stay where it was built and
    // not be copied or moved.
    model.LevelMoneyChangedEvent.Subscribe([this](int amount) { credited.push_back(amount); });
    gb::GameObject* cameraObject = engine.CreateGameObject("camera");
    cameraObject->AddComponent<gb::Camera>();
    cameraObject->SetTag("MainCamera");
    if (withMover) {
      gb::GameObject* canvas = engine.CreateGameObject("canvas");
      canvas->AddComponent<gb::Canvas>();
      gb::GameObject* counter = engine.CreateGameObject("counter");
      counter->transform().SetParent(&canvas->transform(), false);
      auto* rect = counter->AddComponent<gb::UiRect>();
      rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
      AddConfigured<WorldToUi>(engine, "mover", [rect](WorldToUi& m) {
        // The Id is what ties the mover to the spawner's coins; with another one they would count
        // as having no mover.
        m.id = CoinsSpawner::kCounterId;
        m.uiElement = rect;
        // Makes the mover remove a coin once it arrives, which the tests rely on when they expect
        // no coins to be left.
        m.autoDestroy = true;
      });
    }
  }

  // Equal bounds give an exact count, so a call with 3 makes 3 coins, although the upper bound is
  // exclusive when the two differ.
  CoinsSpawner* Spawner(int coins) {
    return AddConfigured<CoinsSpawner>(engine, "spawner", [coins](CoinsSpawner& s) {
      s.CoinPrefab = "templates/Coin.json";
      s.MinCoins = s.MaxCoins = coins;
    });
  }
  int Coins() const {
    int n = 0;
    // Counts renderers, not objects, so it equals the number of coins as long as the template has
    // one renderer on an object named Coin. The comparison adds 1 or 0.
    for (gb::MeshRenderer* look : engine.FindObjectsOfType<gb::MeshRenderer>()) n += look->gameObject().name() == "Coin";
    return n;
  }
  void Run(double seconds) {
    // Rounds up to whole frames: 0.04 s takes 3 of them. Adding up the frame times may cost one
    // frame more, so tests leave some room around their times.
    for (double t = 0; t < seconds; t += kFrame) engine.Frame(kFrame);
  }
};

TEST(CoinsSpawnerTest, ABurstMakesItsCountAndTheDefaultsStayBelowTheirExclusiveBounds) {
  CoinWorld w(false);
  CoinsSpawner* exact = w.Spawner(3);
  exact->Spawn();
  w.Run(0.2);
  EXPECT_EQ(w.Coins(), 3);

  CoinsSpawner* defaults = AddConfigured<CoinsSpawner>(w.engine, "defaults", [](CoinsSpawner& s) {
    s.CoinPrefab = "templates/Coin.json";
    // No wait before the coins are credited, so that each burst is over within the 0.5 s it gets
    // below.
    s.DelayMoveToUIMin = s.DelayMoveToUIMax = 0;
  });
  // Lets the three coins of the first spawner be credited and cleared away before the bursts are
  // counted.
  w.Run(3);
  w.credited.clear();
  int largest = 0;
  // Enough bursts to meet the largest count: if all seven counts are equally likely, 60 bursts
  // miss the 7 about once in 10,000 runs.
  for (int burst = 0; burst < 60; ++burst) {
    const std::size_t before = w.credited.size();
    defaults->Spawn();
    w.Run(0.5);
    // One credit is recorded for each coin, so the growth of the list is the size of the burst,
    // whatever the coins are worth.
    const int made = static_cast<int>(w.credited.size() - before);
    EXPECT_GE(made, 1);
    EXPECT_LE(made, 7);
    largest = std::max(largest, made);
  }
  for (int value : w.credited) {
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 7);
  }
  EXPECT_EQ(largest, 7) << "the top of the range is reached";
}

TEST(CoinsSpawnerTest, ASingleItemSpawnerBurstsOnceWhenAskedAgain) {
  CoinWorld w(false);
  CoinsSpawner* spawner = w.Spawner(2);
  spawner->SingleItem = true;
  spawner->Spawn();
  spawner->Spawn();
  w.Run(0.2);
  // Two and not four: the second Spawn is ignored.
  EXPECT_EQ(w.Coins(), 2);
}

TEST(CoinsSpawnerTest, WithoutAMoverCoinsCountAtOnceShrinkAndGoWithOneLogLine) {
  CoinWorld w(false);
  gb::LogCapture log;
  w.Spawner(4)->Spawn();
  w.Spawner(2)->Spawn();
  w.Run(3);
  EXPECT_EQ(w.credited.size(), 6u);
  EXPECT_EQ(w.Coins(), 0);
  int lines = 0;
  for (const gb::LogLine& line : log.Lines()) lines += line.text.find("no WorldToUi") != std::string::npos;
  // One line for six coins from two spawners, so the message is given neither for each coin nor
  // for each spawner.
  EXPECT_EQ(lines, 1);
}

TEST(CoinsSpawnerTest, CoinsFlyIntoTheCounterAndCountOnlyWhenTheyArrive) {
  CoinWorld w(true);
  w.Spawner(5)->Spawn();
  w.Run(0.9);  // still tumbling: nothing counted yet
  EXPECT_EQ(w.model.LevelMoney, 0);
  EXPECT_EQ(w.Coins(), 5);
  w.model.State = GameState::LevelCompleted;  // coins still count after the finish
  w.Run(4);
  EXPECT_EQ(w.credited.size(), 5u);
  // At least 5, since a coin can be worth more than 1.
  EXPECT_GE(w.model.LevelMoney, 5);
  EXPECT_EQ(w.Coins(), 0) << "the mover destroys arrived coins";
}

TEST(CoinsSpawnerTest, CoinsDestroyedInFlightWithTheirLevelCreditNothing) {
  CoinWorld w(true);
  CoinsSpawner* spawner = w.Spawner(5);
  // Equal bounds make all coins leave at the same known time, 1 s after the burst.
  spawner->DelayMoveToUIMin = spawner->DelayMoveToUIMax = 1;
  spawner->Spawn();
  w.Run(1.15);  // every coin has left the ground and flies
  // Without coins in the air, or with some already credited, the checks at the end would prove
  // nothing, so the test stops here.
  ASSERT_EQ(w.Coins(), 5);
  ASSERT_TRUE(w.credited.empty());
  for (gb::MeshRenderer* look : w.engine.FindObjectsOfType<gb::MeshRenderer>())
    if (look->gameObject().name() == "Coin") w.engine.Destroy(&look->gameObject());
  w.Run(3);
  EXPECT_TRUE(w.credited.empty());
  EXPECT_EQ(w.model.LevelMoney, 0);
}

TEST(CoinsSpawnerTest, CoinsInFlightWhenTheirLevelUnloadsGoWithItAndCreditNothing) {
  CoinWorld w(true);  // the mover and the model in the first scene, as in the boot scene
  gb::SceneManager& scenes = w.engine.scenes();
  // Leaves the level's camera, made below, as the only one, so that it goes with the level when
  // that is unloaded.
  for (gb::Camera* camera : w.engine.FindObjectsOfType<gb::Camera>()) w.engine.Destroy(&camera->gameObject());
  gb::Scene* level = scenes.CreateScene("Level");
  // Must come before the camera and the spawner are created, as new objects go into the active
  // scene and have to be unloaded with it.
  ASSERT_TRUE(scenes.SetActiveScene(level));
  gb::GameObject* cameraObject = w.engine.CreateGameObject("level camera");  // the player's, in the level
  cameraObject->AddComponent<gb::Camera>();
  cameraObject->SetTag("MainCamera");
  CoinsSpawner* spawner = w.Spawner(4);
  spawner->DelayMoveToUIMin = spawner->DelayMoveToUIMax = 1;
  spawner->Spawn();
  w.Run(1.15);
  ASSERT_EQ(w.Coins(), 4);
  scenes.UnloadSceneAsync(level);
  w.Run(3);
  EXPECT_EQ(w.Coins(), 0);
  EXPECT_TRUE(w.credited.empty());
}

TEST(CoinsSpawnerTest, ABoundEnemysCoinsReachTheCounter) {
  test::EnemyWorld w;
  GameModel model;
  model.Level = 2;
  model.State = GameState::Game;
  test::PutGameModel(w.engine, &model);
  gb::GameObject* cameraObject = w.engine.CreateGameObject("camera");
  cameraObject->AddComponent<gb::Camera>();
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0, 3, -8});
  auto* rect = w.engine.CreateGameObject("counter")->AddComponent<gb::UiRect>();
  AddConfigured<WorldToUi>(w.engine, "mover", [rect](WorldToUi& m) {
    m.id = CoinsSpawner::kCounterId;
    m.uiElement = rect;
    m.autoDestroy = true;
  });
  // The test adds no spawner: binding the enemy has to set off the coins by itself.
  Enemy* enemy = w.Spawn({0, 0, 0});
  enemy->Bound({0, 0, 1});
  for (int i = 0; i < 300; ++i) w.engine.Frame(test::EnemyWorld::kFrame);
  EXPECT_GT(model.LevelMoney, 0);
}

struct CounterCase {
  int money, levelMoney;
  const char* text;
};

TEST(CoinCounterViewTest, ShowsTheBalanceWithTheLevelsCoinsAbbreviated) {
  // From 10,000 on, thousands are cut, not rounded up: 9,000 + 1,500 = 10,500 gives "10K". Below
  // that the number is written out, so 9,000 + 999 gives "9,999".
  const CounterCase cases[] = {{12'345, 0, "12K"}, {9'000, 1'500, "10K"}, {9'000, 999, "9,999"}, {0, 0, "0"}};
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.text);
    CoinWorld w(false);
    auto* text = w.engine.CreateGameObject("text")->AddComponent<gb::UiText>();
    CoinCounterView* view = AddConfigured<CoinCounterView>(w.engine, "view", [text](CoinCounterView& v) { v.Text = text; });
    w.model.Money = c.money;
    w.model.AddLevelMoney(c.levelMoney);
    // Read without a frame in between, so the view has to update its text within AddLevelMoney.
    EXPECT_EQ(text->text, c.text);
    (void)view;
  }
}

TEST(CoinCounterViewTest, ShowsOnlyInGameOrShopPastTheFirstLevel) {
  struct Case {
    GameState state;
    // Counted from 0, so 0 is the first level and 1 is already past it.
    int level;
    bool shown;
  } cases[] = {{GameState::Game, 1, true},      {GameState::Shop, 3, true},  {GameState::Game, 0, false},
               {GameState::StartMenu, 3, false}, {GameState::LevelCompleted, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ToString(c.state) << " on level " << c.level);
    CoinWorld w(false);
    w.model.Level = c.level;
    // The world starts in state Game. Leaving that state before the view exists makes the result
    // depend on the change raised below and not on what the view found at its start.
    w.model.State = GameState::Unknown;
    CoinCounterView* view = AddConfigured<CoinCounterView>(w.engine, "view", [](CoinCounterView&) {});
    w.model.State = c.state;
    w.model.StateChangedEvent.Raise();
    w.model.AddMoney(10);  // a balance change alone changes nothing
    EXPECT_EQ(view->IsViewActive(), c.shown);
  }
}

TEST(CoinCounterViewTest, ABurstStartsItsCoinsFiveMillisecondsApartAndEndsWithTheFirstArrival) {
  CoinWorld w(false);
  CoinCounterView* view = AddConfigured<CoinCounterView>(w.engine, "view", [](CoinCounterView& v) {
    v.coinPrefab = "templates/ui/UiCoin.json";
  });
  // The coins are made as children of the view, so its child count is the number of coins made and
  // not yet gone.
  auto copies = [&] { return static_cast<int>(view->transform().childCount()); };

  gb::RoutineHandle none = view->CollectCoins(0, {100, 100, 0});
  EXPECT_FALSE(none.IsRunning());

  gb::RoutineHandle burst = view->CollectCoins(10, {100, 100, 0});
  // The first coin is made within the call itself; the nine frames of 5 ms below add one each.
  EXPECT_EQ(copies(), 1);
  for (int i = 0; i < 9; ++i) w.engine.Frame(0.005);
  EXPECT_EQ(copies(), 10);
  // The first lands after 0.5 + 0.2 + (0.5 +- 0.2) s; the routine ends then, with coins in flight.
  int frames = 0;
  // The limit of 200 frames, about 3.3 s, turns a routine that does not end into a failed check
  // instead of a hang.
  while (burst.IsRunning() && frames < 200) {
    w.engine.Frame(kFrame);
    ++frames;
  }
  EXPECT_GE(frames * kFrame, 0.95);
  EXPECT_LE(frames * kFrame, 1.5);
  EXPECT_GT(copies(), 1);
  EXPECT_FALSE(burst.IsRunning());
}

TEST(CoinCounterViewTest, ABurstWhoseCoinsGoWithTheirViewEndsItsWait) {
  CoinWorld w(false);
  CoinCounterView* view = AddConfigured<CoinCounterView>(w.engine, "view", [](CoinCounterView& v) {
    v.coinPrefab = "templates/ui/UiCoin.json";
  });
  gb::RoutineHandle burst = view->CollectCoins(3, {0, 0, 0});
  // Much shorter than the flight, so no coin has landed and the routine is still waiting for one.
  w.Run(0.1);
  // Goes from the last child to the first, so the remaining indices stay valid even if a child
  // leaves the list at once.
  for (int i = static_cast<int>(view->transform().childCount()) - 1; i >= 0; --i)
    w.engine.Destroy(&view->transform().GetChild(i)->gameObject());
  w.Run(0.1);
  EXPECT_FALSE(burst.IsRunning());
}

}  // namespace
}  // namespace gluebound

namespace gluebound {
namespace {

TEST(CoinCounterTest, SetValueWritesTheShortestNumberAndBumpsOnlyWhenAsked) {
  gb::test::TestContext ctx;
  auto* text = ctx.engine.CreateGameObject("text")->AddComponent<gb::UiText>();
  auto* counter = ctx.engine.CreateGameObject("counter")->AddComponent<CoinCounter>();
  counter->currencyText = text;
  counter->SetValue(12.5f);
  EXPECT_EQ(text->text, "12.5");
  EXPECT_LE(counter->countdown(), 0) << "no bump";
  counter->SetValue(3, true);
  EXPECT_EQ(text->text, "3");
  EXPECT_EQ(counter->value(), 3.0f);
  // No frame has run since SetValue, so the countdown still stands at its full length.
  EXPECT_FLOAT_EQ(counter->countdown(), counter->bumpDuration) << "a bump";
}

}  // namespace
}  // namespace gluebound
