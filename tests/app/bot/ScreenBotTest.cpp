/*
 * Checks the bot's choice of button from plain data, with no game running. Choose is given a
 * screen's name, its captions and what was won or tried before, and answers with a caption or
 * nothing. ChooseInShop is called repeatedly with one ShopVisit, which carries the progress from
 * press to press.
 */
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
  // An empty passOver means no button has been tried in vain. In press, an empty string is a
  // button without a caption, while nullopt means nothing is pressed.
  struct Case {
    const char* name;
    std::string screen;
    std::vector<std::string> captions;
    int wonLevel;
    bool firstOffer;
    std::string passOver;
    std::optional<std::string> press;
    ScreenBot::Wishes wishes = {};
  };
  // Rows come in pairs that differ in one input: the same victory buttons give "GET X3" after
  // level 3 and "NO, THANKS" after level 4, and naming "GET X3" in passOver turns level 3 to the
  // decline too. Rows that leave out the last member use default wishes.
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
      {"the shop is opened when wanted", "StartView", {"", "SHOP"}, 8, true, "", "SHOP", {true, true}},
      {"from level 8 the gun is declined", "GunUnlockView", offer, 8, false, "", "NO, THANKS", {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScreenBot::Choose(c.screen, c.captions, c.wonLevel, c.firstOffer, c.passOver, c.wishes), c.press);
  }
}

// A visit: the tapes tab, the random tape (coins first), an owned tape other than the one in use, the guns tab
// and each claim, then the close button; with nothing to buy or claim it only selects and closes.
TEST(ScreenBot, ShopsInOrderAndAlwaysEndsAVisitWithTheCloseButton) {
  auto button = [](std::string caption, bool tile = false) {
    SeenButton b;
    b.caption = std::move(caption);
    b.tile = tile;
    return b;
  };
  // The cases store the addresses of these buttons, so they must outlive the table.
  const SeenButton tapes = button("TAPES"), coins = button("RANDOM TAPE"), rewarded = button("AD: RANDOM TAPE"), guns = button("GUNS"),
                   claim = button("CLAIM"), close = button("X"), inUse = button("SkyStripes", true),
                   other = button("SunDots", true);
  struct Case {
    const char* name;
    std::vector<const SeenButton*> seen;
    bool gunsToClaim;
    std::vector<std::string> presses;  // one visit, press by press, over the same screen
  };
  // The screen never changes within a case, so CLAIM stays visible; after four presses the bot
  // goes to the close button anyway, which keeps a visit from running on forever. The in-use
  // SkyStripes is pressed only when no other tile is there. Asked again after closing, the bot
  // answers "X" once more.
  const Case cases[] = {
      {"coins, select, claim", {&tapes, &coins, &rewarded, &inUse, &other, &guns, &claim, &close}, true,
       {"TAPES", "RANDOM TAPE", "SunDots", "GUNS", "CLAIM", "CLAIM", "CLAIM", "CLAIM", "X"}},
      {"the ad when coins fall short", {&tapes, &rewarded, &inUse, &guns, &close}, false,
       {"TAPES", "AD: RANDOM TAPE", "SkyStripes", "X"}},
      {"nothing to buy", {&tapes, &guns, &close}, false, {"TAPES", "X", "X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case and kept across its presses: it is the only input that can change
    // between calls.
    ScreenBot::ShopVisit visit;
    for (const std::string& expected : c.presses) {
      const SeenButton* b = ScreenBot::ChooseInShop(c.seen, visit, "SkyStripes", c.gunsToClaim);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->caption, expected);
    }
  }
}

}  // namespace
}  // namespace gluebound::bot
