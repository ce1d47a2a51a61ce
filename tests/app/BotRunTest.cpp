// The bot plays eight levels from a fresh install through every screen, losing one on purpose:
// what the saves and the report then say about coins, the unlock track, items and presses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadRunJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

TEST(BotRun, EightLevelsThroughTheScreensPayTheirCoinsMoveTheTrackAndClaimTheItems) {
  gb::test::TempAssetRoot scratch;
  const fs::path data = fs::path(scratch.path()) / "data";
  const fs::path reportPath = fs::path(scratch.path()) / "r.json";
  fs::create_directories(data);
  const std::string command = gb::test::ExecutablePath() +
                              " --headless --autoplay --levels 8 --autoplay-lose 3 --seed 3 --data-dir " +
                              data.string() + " --report " + reportPath.string() + " 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  const json report = ReadRunJson(reportPath);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["log"]["errors"], 0);

  // Level 3 lost once, then won; every other level won at its first try.
  const json& levels = report["levels"];
  ASSERT_EQ(levels.size(), 9u) << levels.dump(1);
  long long paid = 0;
  bool multiplied = false;
  int unlockedBy = -1;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const json& l = levels[i];
    SCOPED_TRACE(l.dump());
    EXPECT_EQ(l["level"], i <= 3 ? static_cast<int>(i) : static_cast<int>(i) - 1);
    EXPECT_EQ(l["result"], i == 3 ? "lost" : "won");
    if (l["result"] != "won") continue;
    EXPECT_EQ(l["coinsShown"], l["coinsCredited"]) << "the count-up ends where the finish paid";
    EXPECT_GT(l["unlock"]["to"].get<int>(), l["unlock"]["from"].get<int>()) << "each win moves the track";
    if (l["level"].get<int>() >= 1) {
      EXPECT_GT(l["coinsCredited"].get<int>(), 0) << "levels 1-7 pay coins";
    }
    const int reward = l["coinsReward"];
    if (reward > 0 && reward >= 2 * l["coinsCredited"].get<int>()) multiplied = true;
    paid += l["coinsCredited"].get<int>() + reward;
    if (unlockedBy < 0 && l["unlock"]["to"] == 100) unlockedBy = l["level"].get<int>() + 1;
  }
  EXPECT_TRUE(multiplied) << "a multiplied reward of at least twice its credit";
  EXPECT_GE(unlockedBy, 1);
  EXPECT_LE(unlockedBy, 3) << "ItemUnlocked by Level 3";

  const json model = ReadRunJson(data / "GameModel.save");
  ASSERT_TRUE(model.is_object());
  EXPECT_EQ(model["Level"], 8);
  EXPECT_EQ(model["Money"].get<long long>(), paid);

  // The items: a tape and two guns claimed, one tape declined (offered, not owned).
  int claimedTapes = 0, claimedGuns = 0, declined = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().extension() != ".save") continue;
    const std::string stem = entry.path().stem().string();
    if (stem == "GameModel" || stem == "InventoryModel" || stem == "AnalyticsModel") continue;
    const json item = ReadRunJson(entry.path());
    if (!item.is_object() || !item.contains("UnlockSuggested")) continue;
    const bool owned = item.value("IsPurchased", false), offered = item.value("UnlockSuggested", false);
    if (offered && !owned) ++declined;
    // The item's type is design data, in its asset file.
    const json asset = ReadRunJson(gb::test::SourcePath("assets/data/items/" + stem + ".json"));
    const bool gun = asset.is_object() && asset.contains("fields") && asset["fields"].value("Type", 0) == 1;
    if (offered && owned) (gun ? claimedGuns : claimedTapes) += 1;
  }
  EXPECT_EQ(claimedTapes, 1);
  EXPECT_EQ(claimedGuns, 2);
  EXPECT_EQ(declined, 1);

  // The presses cover the start panel and all four end screens.
  std::set<std::string> screens;
  for (const json& p : report["presses"]) screens.insert(p["screen"].get<std::string>());
  for (const char* s : {"StartView", "VictoryView", "UnlockView", "GunUnlockView", "LoseView"})
    EXPECT_TRUE(screens.count(s)) << s << " in " << report["presses"].dump();
}

// From level index 8 the bot declines the gun stage's offer and claims the gun in the shop, where
// it also buys a random tape and selects a tape; the report's shop actions match the saves.
TEST(BotRun, FromLevelEightTheBotShopsATapeSelectsAndClaimsTheDeclinedGun) {
  gb::test::TempAssetRoot scratch;
  const fs::path data = fs::path(scratch.path()) / "data";
  const fs::path reportPath = fs::path(scratch.path()) / "r.json";
  fs::create_directories(data);
  const std::string command = gb::test::ExecutablePath() + " --headless --autoplay --levels 10 --seed 3 --data-dir " +
                              data.string() + " --report " + reportPath.string() + " 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  const json report = ReadRunJson(reportPath);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["log"]["errors"], 0);

  std::vector<std::string> actions;
  std::string bought;
  int lastFrame = 0;
  for (const json& a : report["shop"]) {
    SCOPED_TRACE(a.dump());
    actions.push_back(a["action"]);
    EXPECT_GT(a["frame"].get<int>(), lastFrame);
    lastFrame = a["frame"];
    EXPECT_EQ(a["moneyAfter"].get<int>(), a["moneyBefore"].get<int>() - a["price"].get<int>());
    if (a["action"] == "randomTape") {
      EXPECT_GT(a["price"].get<int>(), 0);
      bought = a["item"];
    }
    if (a["action"] == "claimGun") {
      EXPECT_EQ(a["item"], "Frost Gun");
    }
  }
  // A visit at level index 8 (the badge of an affordable tape) and one at 9 (the declined gun).
  ASSERT_FALSE(actions.empty()) << report["shop"].dump(1);
  EXPECT_EQ(actions.front(), "randomTape");
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "claimGun"), 1) << report["shop"].dump(1);
  EXPECT_GE(std::count(actions.begin(), actions.end(), "select"), 1);
  ASSERT_FALSE(bought.empty());

  // The presses: the gun offer of level index 8 declined; each visit opened by "SHOP" and closed
  // by "X", the guns tab before its claim.
  bool declined = false, inShop = false, onGuns = false;
  int visits = 0;
  for (const json& p : report["presses"]) {
    SCOPED_TRACE(p.dump());
    const std::string screen = p["screen"], caption = p["caption"];
    if (screen == "GunUnlockView" && caption == "NO, THANKS") declined = true;
    if (screen == "StartView" && caption == "SHOP") {
      ++visits;
      inShop = true;
      onGuns = false;
      continue;
    }
    if (screen != "ShopView") {
      EXPECT_FALSE(inShop) << "a visit ends with the close button";
      continue;
    }
    EXPECT_TRUE(inShop);
    if (caption == "GUNS") onGuns = true;
    if (caption == "CLAIM") {
      EXPECT_TRUE(onGuns);
    }
    if (caption == "X") inShop = false;
  }
  EXPECT_TRUE(declined);
  EXPECT_GE(visits, 1);
  EXPECT_FALSE(inShop);

  const json gun = ReadRunJson(data / "FrostGun.save");
  ASSERT_TRUE(gun.is_object());
  EXPECT_TRUE(gun.value("IsPurchased", false));
  const json inventory = ReadRunJson(data / "InventoryModel.save");
  EXPECT_EQ(inventory.value("SelectedGunId", ""), ReadRunJson(gb::test::SourcePath("assets/data/items/FrostGun.json"))["fields"]["Id"]);
}

}  // namespace
}  // namespace gluebound
