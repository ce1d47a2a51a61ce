#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/bot/ScreenBot.h"

namespace gluebound::bot {
namespace {

TEST(ScreenBot, ChoosesEachScreensButtonByItsRules) {
  const std::vector<std::string> victory = {"GET X3", "NO, THANKS"};
  const std::vector<std::string> firstVictory = {"CONTINUE"};
  const std::vector<std::string> offer = {"CLAIM", "NO, THANKS"};
  struct Case {
    const char* name;
    std::string screen;
    std::vector<std::string> captions;
    int wonLevel;
    bool firstOffer;
    std::string passOver;
    std::optional<std::string> press;
  };
  const Case cases[] = {
      {"the start panel", "StartView", {"", "SHOP"}, 0, true, "", ""},
      {"multiply after an odd level", "VictoryView", victory, 3, true, "", "GET X3"},
      {"decline after an even one", "VictoryView", victory, 4, true, "", "NO, THANKS"},
      {"a multiply that did nothing is passed over", "VictoryView", victory, 3, true, "GET X3", "NO, THANKS"},
      {"the first victory only goes on", "VictoryView", firstVictory, 1, true, "", "CONTINUE"},
      {"no button yet", "VictoryView", {}, 3, true, "", std::nullopt},
      {"the first offer is claimed", "UnlockView", offer, 2, true, "", "CLAIM"},
      {"a claim without an ad gives way to the decline", "UnlockView", offer, 2, true, "CLAIM", "NO, THANKS"},
      {"later offers are declined", "UnlockView", offer, 6, false, "", "NO, THANKS"},
      {"the gun is claimed", "GunUnlockView", offer, 4, false, "", "CLAIM"},
      {"the lost level is retried", "LoseView", {"SKIP LEVEL", "RETRY"}, 2, true, "", "RETRY"},
      {"another screen is left alone", "ShopView", {"BUY"}, 2, true, "", std::nullopt},
      {"the wider-tape offer is taken", ScreenBot::kWidthOffer, {"WIDE\nTAPE"}, 7, true, "", "WIDE\nTAPE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScreenBot::Choose(c.screen, c.captions, c.wonLevel, c.firstOffer, c.passOver), c.press);
  }
}

}  // namespace
}  // namespace gluebound::bot
