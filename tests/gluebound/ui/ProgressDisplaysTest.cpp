/*
 * Checks the displays that tell the player how far along they are: the start screen's hint, the
 * row of level markers for the current world, and the bar that fills during play. The tests set up
 * the level, the loader's data or the tape's progress first and then run to the state that shows
 * the display, because the row is filled when it is shown. The bar instead follows the model's
 * progress while the level is played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gluebound/ui/ScreensWorld.h"
#include "gluebound/ui/WorldMarker.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace gluebound {
namespace {

using test::ScreensWorld;

TEST(StartView, TheHintStaysUpToTheTutorialLevelsAndTheShopButtonNeedsALevelAndAShop) {
  struct Case {
    int level;
    bool hint, worldRow;
  };
  // The levels sit on the edges of both rules: the hint is still there at 6 and gone at 7, and the
  // world row is missing at 0 and there from 1.
  for (const Case c : {Case{0, true, false}, Case{1, true, true}, Case{6, true, true}, Case{7, false, true}}) {
    SCOPED_TRACE(c.level);
    ScreensWorld w(c.level);
    ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
    StartView* start = w.View<StartView>();
    ASSERT_TRUE(start->IsViewActive());
    EXPECT_EQ(start->Tutorial->activeSelf(), c.hint);
    EXPECT_FALSE(ScreensWorld::Shown(start->ShopButton)) << "no shop screen in the scenes";
    EXPECT_EQ(w.View<WorldProgressBarView>()->IsViewActive(), c.worldRow);
  }
}

TEST(StartView, TheStartPanelBeginsTheGameAndThePressTakesNoTape) {
  ScreensWorld w(1);
  ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
  // The press is scheduled for the coming frame, so the single frame run next is the one that
  // delivers it.
  w.ctx.input.Press(w.engine.time().frameCount + 1, {540, 900});
  w.Frames(1);
  EXPECT_EQ(w.model.State, GameState::Game);
  EXPECT_FALSE(w.View<StartView>()->IsViewActive());
}

TEST(WorldProgressBarView, TheTapeForecastSitsWhereTheTrackWillFinish) {
  struct Case {
    int progress, amount, offset;
  };
  // The rows agree with whole-number division of what is left by the amount, less one: 40 / 25
  // gives 1 and offset 0, 50 / 25 gives 2 and offset 1, 100 / 34 gives 2 and offset 1. An amount
  // of zero or less never fills the track, so it gives -100, far off the row, and nothing is
  // divided by zero.
  for (const Case c : {Case{60, 25, 0}, Case{50, 25, 1}, Case{0, 34, 1}, Case{99, 1, 0}, Case{10, 0, -100},
                       Case{10, -5, -100}}) {
    SCOPED_TRACE(std::to_string(c.progress) + "% by " + std::to_string(c.amount));
    EXPECT_EQ(WorldProgressBarView::ForecastOffset(c.progress, c.amount), c.offset);
  }
}

// Level 3 of a first world of five levels that ends with a boss: three completed markers, then the
// current one; the track tape at 60 % by 25 completes on this level, so its icon sits on the current
// marker (no pin there), and the gun handed out by level 4 on the boss marker after it, pinned.
TEST(WorldProgressBarView, TheRowMarksCompletedCurrentBossAndItemLevels) {
  ScreensWorld w(3);
  w.trackTape->UnlockProgress = 60;
  ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
  WorldProgressBarView* row = w.View<WorldProgressBarView>();
  ASSERT_TRUE(row->IsViewActive());
  EXPECT_EQ(ScreensWorld::Text(row->CurrentLevelText), "LEVEL 3");
  EXPECT_EQ(row->CurrentWorldSprite->sprite, "textures/ui/world_0.png");
  EXPECT_EQ(row->NextWorldSprite->sprite, "textures/ui/world_1.png");
  std::vector<WorldMarker*> markers;
  gb::Transform& container = row->LevelsContainer->transform();
  // Child order is level order, so markers[3] is the current level and markers[4] the boss after
  // it.
  for (int i = 0; i < container.childCount(); ++i)
    markers.push_back(container.GetChild(i)->gameObject().GetComponent<WorldMarker>());
  ASSERT_EQ(markers.size(), 5u);
  // Asks whether a marker's layer is switched on; several layers can be on at once, as on the last
  // marker.
  auto on = [](const gb::Ref<gb::UiImage>& layer) { return WorldMarker::IsOn(layer); };
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(on(markers[i]->Completed)) << i;
    EXPECT_FALSE(on(markers[i]->Current)) << i;
  }
  EXPECT_TRUE(on(markers[3]->Tape));
  EXPECT_FALSE(on(markers[3]->TapePin)) << "the current marker carries its own pin";
  EXPECT_TRUE(on(markers[3]->CurrentPin));
  EXPECT_TRUE(on(markers[4]->Gun));
  EXPECT_TRUE(on(markers[4]->GunPin));
  EXPECT_TRUE(on(markers[4]->Boss));
  EXPECT_FALSE(on(markers[4]->Tape));
}

TEST(WorldProgressBarView, WorldIconsOutOfRangeShowNoneAndALevelOutsideTheListHidesTheRow) {
  ScreensWorld w(1);
  // With one icon left, index 0 is the only valid one. World 3 and the world after it both fall
  // outside the list, so both images are hidden while the row itself stays. The change must come
  // before the start menu, when the row reads it.
  w.loader->WorldIcons = {"textures/ui/world_0.png"};
  w.loader->Levels[1].world = 3;  // level 1 in a world without an icon
  ASSERT_TRUE(w.RunUntil(GameState::StartMenu));
  WorldProgressBarView* row = w.View<WorldProgressBarView>();
  ASSERT_TRUE(row->IsViewActive());
  EXPECT_FALSE(row->CurrentWorldSprite->gameObject().activeSelf());
  EXPECT_FALSE(row->NextWorldSprite->gameObject().activeSelf());
  EXPECT_TRUE(row->View->activeSelf());

  w.loader->CurrentLevel.reset();
  // Hide and Show make the row read the loader again; clearing the entry alone would leave the old
  // row standing.
  row->Hide();
  row->Show();
  EXPECT_FALSE(row->View->activeSelf()) << "no current entry: no row";
}

TEST(HyperProgressBar, ShowsTheLevelsInPlayAndNeverRunsBackwards) {
  {
    // The block ends this world before the second one is built, so the two never exist side by
    // side.
    ScreensWorld w(0);
    w.Play();
    w.Frames(1);
    EXPECT_FALSE(w.View<HyperProgressBar>()->IsViewActive()) << "hidden on level index 0";
  }
  ScreensWorld w(4);
  w.Play();
  w.Frames(1);
  HyperProgressBar* bar = w.View<HyperProgressBar>();
  ASSERT_TRUE(bar->IsViewActive());
  EXPECT_EQ(ScreensWorld::Text(bar->CurrentLevelText), "4");
  EXPECT_EQ(ScreensWorld::Text(bar->NextLevelText), "5");
  w.model.SetProgress(0.5f);
  // Three frames are well short of the tween's length, so the fill must be caught between the old
  // value and the new.
  w.Frames(3);
  const float rising = bar->ValueSprite->fillAmount;
  EXPECT_GT(rising, 0.0f);
  EXPECT_LT(rising, 0.5f) << "a higher value is tweened over 0.2 s";
  w.Seconds(0.3);
  EXPECT_FLOAT_EQ(bar->ValueSprite->fillAmount, 0.5f);
  // At a fill of one half the front edge is the middle of the bar, which is x = 0 for the marker.
  const float markerX = bar->VerticalSprite->gameObject().GetComponent<gb::UiRect>()->anchoredPosition.x;
  EXPECT_NEAR(markerX, 0.0f, 1e-3f) << "the marker rides the fill's front edge";
  w.model.SetProgress(0.25f);
  // No frame is run after SetProgress, so a drop has to be applied within the call itself, without
  // a tween.
  EXPECT_FLOAT_EQ(bar->ValueSprite->fillAmount, 0.25f) << "a lower value at once";
}

}  // namespace
}  // namespace gluebound
