#include <gtest/gtest.h>

#include "gluebound/ui/BannerOffset.h"
#include "gluebound/ui/IgnoreSafeAreaAndBanner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/UiRect.h"
#include "support/UiTestScene.h"

namespace gluebound {
namespace {

/// Where the last frame drew `object`: its element in the canvas system's draw list.
gb::ScreenRect Drawn(gb::test::UiTestScene& scene, const gb::GameObject* object) {
  for (const gb::UiElement& element : gb::CanvasSystem::Of(scene.ctx.engine).elements())
    if (element.object == object) return element.rect;
  ADD_FAILURE() << object->name() << " is not drawn";
  return {};
}

void ExpectRect(const gb::ScreenRect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

/// A panel over the whole canvas that keeps clear of the banner, and a button anchored to the
/// panel's bottom edge, 40 canvas units above it.
struct BannerPanel {
  explicit BannerPanel(gb::test::UiTestScene& scene, int height) {
    panel = scene.Child(scene.root, "BottomPanel", {0.5f, 0.5f}, {0, 0});
    panel->GetComponent<gb::UiRect>()->Stretch();
    panel->SetActive(false);
    offset = panel->AddComponent<BannerOffset>();
    offset->Height = height;
    button = scene.Child(panel, "PlayButton", {0.5f, 0}, {300, 120}, {0, 40});
  }
  gb::GameObject* panel = nullptr;
  gb::GameObject* button = nullptr;
  BannerOffset* offset = nullptr;
};

TEST(BannerOffsetTest, LiftsByTheInsetAboveTheSafeAreaPlusTheBanner) {
  struct Case {
    const char* name;
    glm::ivec2 size;
    float safeTop;
    int height;
    float lift;
  };
  const Case cases[] = {
      {"safe all over", {1080, 1920}, 1920, 50, 50},
      {"notch at the top", {1125, 2436}, 2304, 50, 132 + 50},
      {"no banner height", {1125, 2436}, 2304, 0, 132},
      {"large banner", {720, 1280}, 1240, 90, 40 + 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gb::Screen screen;
    screen.SetSize(c.size);
    screen.SetSafeArea({0, 0}, {static_cast<float>(c.size.x), c.safeTop});
    EXPECT_EQ(BannerOffset::LowerLeftOffset(screen, c.height), glm::vec2(0, c.lift));
  }
}

// The lift is in screen pixels whatever the canvas scale; the panel's top edge stays put.
TEST(BannerOffsetTest, AShownBannerLiftsTheBottomButtonOnTheDrawnScreenOnce) {
  struct Case {
    const char* name;
    glm::ivec2 screen;
    float safeTop;
    float lift;  // screen pixels
  };
  const Case cases[] = {
      {"reference screen", {1080, 1920}, 1920, 50},
      {"half-size screen", {540, 960}, 960, 50},
      {"notch at the top", {1080, 1920}, 1860, 60 + 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gb::test::UiTestScene scene(c.screen);
    scene.ctx.platform.screen().SetSafeArea({0, 0}, {static_cast<float>(c.screen.x), c.safeTop});
    BannerPanel banner(scene, 50);
    const float s = static_cast<float>(c.screen.x) / 1080.0f;
    const glm::vec2 w = c.screen;

    banner.panel->SetActive(true);
    scene.Frame();
    ExpectRect(Drawn(scene, banner.panel), {0, c.lift}, w);
    ExpectRect(Drawn(scene, banner.button), {w.x / 2 - 150 * s, c.lift + 40 * s},
               {w.x / 2 + 150 * s, c.lift + 160 * s});

    // Applied once: a later change of the safe area and another enable leave it where it is.
    scene.ctx.platform.screen().SetSafeArea({0, 0}, {w.x, w.y - 200});
    banner.panel->SetActive(false);
    banner.panel->SetActive(true);
    scene.Frame();
    EXPECT_NEAR(Drawn(scene, banner.button).min.y, c.lift + 40 * s, 1e-3f);
  }
}

// `--safe-inset 90` keeps 90 pixels at the top and bottom out of the safe area: a safe-area canvas
// moves its top bar down by them, while a cover inside the banner panel still reaches every edge.
TEST(IgnoreSafeAreaAndBannerTest, TheTopBarKeepsClearOfTheInsetWhileACoverFillsTheScreen) {
  gb::test::UiTestScene scene;
  scene.canvas->fitSafeArea = true;
  scene.ctx.platform.screen().InsetSafeArea(90);
  gb::GameObject* topBar = scene.Child(scene.root, "TopBar", {0.5f, 1}, {1080, 160});
  BannerPanel banner(scene, 50);
  banner.panel->SetActive(true);
  gb::GameObject* cover = scene.Child(banner.panel, "Cover", {0.2f, 0.3f}, {40, 40}, {5, 5});
  cover->SetActive(false);
  cover->AddComponent<IgnoreSafeAreaAndBanner>();
  cover->SetActive(true);
  scene.Frame();

  ExpectRect(Drawn(scene, topBar), {0, 1920 - 90 - 160}, {1080, 1920 - 90});
  ExpectRect(Drawn(scene, banner.button), {390, 90 + 90 + 50 + 40}, {690, 90 + 90 + 50 + 160});
  EXPECT_EQ(cover->transform().parent(), &scene.root->transform());
  ExpectRect(Drawn(scene, cover), {0, 0}, {1080, 1920});

  // Put back inside the panel (a screen rebuilt around it), it escapes again on its next enable.
  cover->SetActive(false);
  cover->transform().SetParent(&banner.panel->transform(), false);
  cover->GetComponent<gb::UiRect>()->SetOffsetMin({0, 50});
  cover->SetActive(true);
  scene.Frame();
  EXPECT_EQ(cover->transform().parent(), &scene.root->transform());
  ExpectRect(Drawn(scene, cover), {0, 0}, {1080, 1920});

  // Outside every canvas there is nothing to escape: it stays where it is and only stretches.
  gb::GameObject* holder = scene.ctx.engine.CreateGameObject("holder");
  gb::GameObject* lone = scene.ctx.engine.CreateGameObject("lone");
  lone->transform().SetParent(&holder->transform(), false);
  lone->AddComponent<IgnoreSafeAreaAndBanner>();
  EXPECT_EQ(lone->transform().parent(), &holder->transform());
  const gb::UiRect* loneRect = lone->GetComponent<gb::UiRect>();
  ASSERT_NE(loneRect, nullptr);
  EXPECT_EQ(loneRect->offsetMin(), glm::vec2(0, 0));
  EXPECT_EQ(loneRect->offsetMax(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace gluebound
