/*
 * Checks two layout components that act when their object is enabled. One raises a rectangle's
 * lower edge to make room for a banner and does so a single time; the other moves its object
 * directly under the root and stretches it over the full area at each enable. Components are
 * mostly added to inactive objects, so that their rectangles can be filled in before the first
 * enable.
 */
#include <gtest/gtest.h>

#include "gluebound/ui/BannerOffset.h"
#include "gluebound/ui/IgnoreSafeAreaAndBanner.h"
#include "gluebound/ui/LayoutRect.h"
#include "gluebound/ui/ScreenArea.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

TEST(BannerOffsetTest, LiftsTheRectangleByTheInsetAboveTheSafeAreaPlusTheBanner) {
  struct Case {
    const char* name;
    ScreenArea screen;
    int height;
    float lift;
  };
  // With a screen 2436 high and a safe area reaching 2304, the inset is 132, and a banner of 50
  // makes 182. The 102 at the bottom plays no part.
  const Case cases[] = {
      {"safe all over", {{1080, 1920}, {0, 0}, {1080, 1920}}, 50, 50},
      {"notch at the top", {{1125, 2436}, {0, 102}, {1125, 2304}}, 50, 132 + 50},
      {"no banner height", {{1125, 2436}, {0, 102}, {1125, 2304}}, 0, 132},
      {"large banner", {{720, 1280}, {0, 0}, {720, 1240}}, 90, 40 + 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BannerOffset::LowerLeftOffset(c.screen, c.height), glm::vec2(0, c.lift));
  }
}

TEST(BannerOffsetTest, AppliesWhenFirstEnabledAndNeverAgain) {
  gb::test::TestContext ctx;
  gb::Engine& engine = ctx.engine;
  gb::Screen& screen = ctx.platform.screen();
  screen.SetSize({1080, 1920});
  screen.SetSafeArea({0, 0}, {1080, 1860});
  gb::GameObject* panel = engine.CreateGameObject("panel");
  // Adding the component to an active object would enable it at once, before the rectangle below
  // is set.
  panel->SetActive(false);
  BannerOffset* offset = panel->AddComponent<BannerOffset>();
  offset->rect.offsetMin = {7, 7};
  offset->rect.offsetMax = {-3, -3};
  EXPECT_EQ(offset->rect.offsetMin, glm::vec2(7, 7)) << "nothing before it is enabled";

  panel->SetActive(true);
  // The old 7 is replaced, not added to: 1920 - 1860 = 60 for the inset plus 50 for the banner
  // gives 110.
  EXPECT_EQ(offset->rect.offsetMin, glm::vec2(0, 60 + 50));
  EXPECT_EQ(offset->rect.offsetMax, glm::vec2(-3, -3)) << "only the lower-left corner moves";

  // A second calculation would now give 0 + 50 = 50, so the 110 below shows that none took place.
  screen.SetSafeArea({0, 0}, {1080, 1920});
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(offset->rect.offsetMin, glm::vec2(0, 110));
}

TEST(IgnoreSafeAreaAndBannerTest, MovesUnderTheRootAndStretchesOverItWheneverEnabled) {
  gb::Engine engine;
  gb::GameObject* canvas = engine.CreateGameObject("canvas");
  gb::GameObject* safeArea = engine.CreateGameObject("safe area");
  gb::GameObject* bannerInset = engine.CreateGameObject("banner inset");
  safeArea->transform().SetParent(&canvas->transform());
  bannerInset->transform().SetParent(&safeArea->transform());

  gb::GameObject* cover = engine.CreateGameObject("full-screen cover");
  cover->transform().SetParent(&bannerInset->transform());
  cover->SetActive(false);
  IgnoreSafeAreaAndBanner* ignore = cover->AddComponent<IgnoreSafeAreaAndBanner>();
  // Each pair differs from its stretched value, so a field left untouched would fail the
  // comparison.
  ignore->rect = {{0.2f, 0.1f}, {0.8f, 0.9f}, {0, 1}, {4, 5}, {-6, -7}};

  cover->SetActive(true);
  // The cover was two levels below the canvas's child list, so it has to climb to the root, not
  // just to its grandparent.
  EXPECT_EQ(cover->transform().parent(), &canvas->transform());
  const LayoutRect stretched{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  EXPECT_EQ(ignore->rect, stretched);

  // Put back inside the insets (a screen rebuilt around it), it escapes again on its next enable.
  cover->SetActive(false);
  cover->transform().SetParent(&bannerInset->transform());
  ignore->rect.offsetMin = {0, 50};
  cover->SetActive(true);
  EXPECT_EQ(cover->transform().parent(), &canvas->transform());
  EXPECT_EQ(ignore->rect, stretched);

  // A root of its own has nothing to escape; it only stretches.
  gb::GameObject* lone = engine.CreateGameObject("lone");
  // This object is active already, so the component takes effect as it is added.
  IgnoreSafeAreaAndBanner* loneIgnore = lone->AddComponent<IgnoreSafeAreaAndBanner>();
  EXPECT_EQ(lone->transform().parent(), nullptr);
  EXPECT_EQ(loneIgnore->rect, stretched);
}

}  // namespace
}  // namespace gluebound
