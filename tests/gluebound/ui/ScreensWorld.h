#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/flow/GlobalsModel.h"
#include "gluebound/framework/levels/HyperLoader.h"
#include "gluebound/monetization/AdProviderBase.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/monetization/AnalyticsModel.h"
#include "gluebound/monetization/GaAnalyticsProvider.h"
#include "gluebound/monetization/HyperRewarded.h"
#include "gluebound/monetization/MonetizationRig.h"
#include "gluebound/monetization/Rewarded.h"
#include "gluebound/shop/InventoryModel.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/ui/HyperProgressBar.h"
#include "gluebound/ui/LoseView.h"
#include "gluebound/ui/StartView.h"
#include "gluebound/ui/UnlockView.h"
#include "gluebound/ui/VictoryView.h"
#include "gluebound/ui/WorldProgressBarView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "support/FakeLevelBuild.h"
#include "support/TestContext.h"
#include "support/TestPaths.h"

namespace gluebound::test {

/// Rewarded videos that are available as told and end only when the test says how.
class ScriptedRewardedProvider : public AdProviderBase {
public:
  bool available = true;
  int requests = 0;
  void ShowRewarded() override { ++requests; }
  bool IsRewardedAvailable() override { return available; }
  bool IsInterstitialAvailable() override { return false; }
  void Finish(bool watched) { OnRewardedShown(watched); }
};

/// The boot scene as the game has it, over a fake build of ten level scenes: the loader, the ad
/// gateway and front (rewarded videos scripted, no interstitials), analytics into the recording
/// SDK, the game controller, a shop controller over a small catalogue (a default tape, two track
/// tapes, a default gun and a gun handed out by level 4), and the shipped screens template.
struct ScreensWorld {
  gb::test::TestContext ctx;
  gb::LogCapture log;
  gb::Engine& engine = ctx.engine;
  FakeLevelBuild build{engine};
  GameModel model;
  GlobalsModel globals;
  AnalyticsModel analyticsModel;
  InventoryModel inventory;
  std::vector<std::unique_ptr<ItemModel>> items;
  HyperLoader* loader = nullptr;
  ScriptedRewardedProvider* network = nullptr;
  GameController* controller = nullptr;
  ShopController* shop = nullptr;
  gb::GameObject* screens = nullptr;

  ItemModel* Item(const std::string& name, ItemType type, const std::string& guid) {
    auto item = std::make_unique<ItemModel>();
    item->SetName(name);
    item->ItemName = name;
    item->Type = type;
    item->Id = guid;
    item->UnlockFull = "textures/ui/" + name + ".png";
    items.push_back(std::move(item));
    inventory.Items.push_back(items.back().get());
    inventory.Entries.push_back({"data/items/" + name + ".json", items.back().get(), ""});
    return items.back().get();
  }

  ItemModel* defaultTape = Item("PlainTape", ItemType::Tape, "00000000-0000-4000-8000-000000000001");
  ItemModel* trackTape = Item("StarTape", ItemType::Tape, "00000000-0000-4000-8000-000000000002");
  ItemModel* secondTape = Item("DotTape", ItemType::Tape, "00000000-0000-4000-8000-000000000003");
  ItemModel* defaultGun = Item("BasicGun", ItemType::Gun, "00000000-0000-4000-8000-000000000004");
  ItemModel* stageGun = Item("BalloonGun", ItemType::Gun, "00000000-0000-4000-8000-000000000005");

  explicit ScreensWorld(int savedLevel = 0) {
    model.SetName("GameModel");
    analyticsModel.SetName("AnalyticsModel");
    inventory.SetName("InventoryModel");
    defaultTape->IsDefault = defaultGun->IsDefault = true;
    trackTape->Unlockable = secondTape->Unlockable = true;
    trackTape->UnlockOrder = 1;
    secondTape->UnlockOrder = 2;
    trackTape->UnlockAmount = secondTape->UnlockAmount = 25;
    stageGun->UnlockLevel = 4;
    defaultGun->GunPrefab = stageGun->GunPrefab = "templates/guns/TestGun.json";
    defaultGun->TapePrefab = stageGun->TapePrefab = "templates/guns/TestTape.json";
    if (savedLevel) std::ofstream(ctx.data.Path() / "GameModel.save") << "{\"Level\":" << savedLevel << "}";
    engine.NotifyApplicationFocus(true);
    ctx.platform.screen().SetSize({1080, 1920});
    engine.scenes().SetAssetRoot(gb::test::SourcePath("assets"));

    gb::Scene& boot = build.LoadBoot();
    loader = engine.CreateGameObject("Loader", &boot)->AddComponent<HyperLoader>();
    loader->Levels = build.LevelList(7);
    // Two worlds of five levels, each ending with a boss.
    for (std::size_t i = 0; i < loader->Levels.size(); ++i) {
      loader->Levels[i].world = static_cast<int>(i / 5);
      loader->Levels[i].boss = i % 5 == 4;
    }
    loader->WorldIcons = {"textures/ui/world_0.png", "textures/ui/world_1.png"};
    network = engine.CreateGameObject("Network", &boot)->AddComponent<ScriptedRewardedProvider>();
    AddConfigured<Rewarded>(engine, "Gateway", [&](Rewarded& r) { r.Provider = network; });
    AddConfigured<Analytics>(engine, "Analytics", [this](Analytics& a) {
      a.Model = &analyticsModel;
      a.ProviderBase = a.gameObject().AddComponent<GaAnalyticsProvider>();
    });
    engine.CreateGameObject("Front", &boot)->AddComponent<HyperRewarded>();
    controller = AddConfigured<GameController>(engine, "GameController", [&](GameController& c) {
      c.gameModel = &model;
      c.globals = &globals;
    });
    shop = AddConfigured<ShopController>(engine, "ShopController", [&](ShopController& s) { s.Model = &inventory; });
    screens = gb::Instantiate("templates/ui/Screens.json");
    gb::Instantiate("templates/ui/CoinCounter.json");
  }

  template <typename T>
  T* View() const {
    return engine.FindObjectOfType<T>(/*includeInactive=*/true);
  }

  /// Frames that latch the scripted pointer first, as the game's run loop does.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ctx.platform.input().BeginFrame(engine.time().frameCount + 1);
      engine.Frame(1.0 / 60);
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Runs frames until the model is in `state`, at most `limit`; false if it never got there.
  bool RunUntil(GameState state, int limit = 60) {
    for (int i = 0; i < limit && model.State != state; ++i) Frames(1);
    return model.State == state;
  }
  /// Boots to the start menu of the saved level and begins it.
  void Play() {
    ASSERT_TRUE(RunUntil(GameState::StartMenu));
    controller->BeginGame();
  }
  /// Plays into a victory with `coins` collected.
  void Win(int coins) {
    Play();
    model.SetLevelMoney(coins);
    controller->FinishLevel(true, 1);
    ASSERT_TRUE(RunUntil(GameState::LevelCompleted));
  }

  static bool Shown(const gb::Ref<gb::UiButton>& button) { return button && button->gameObject().activeInHierarchy(); }
  static std::string Text(const gb::Ref<gb::UiText>& text) { return text ? text->text : std::string("<none>"); }
  /// Clicks as the canvas does at the end of a press and release over the button.
  static void Click(const gb::Ref<gb::UiButton>& button) { button->onClick.Raise(); }
};

}  // namespace gluebound::test
