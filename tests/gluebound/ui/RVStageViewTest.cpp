/*
 * Drives the rescue offer's view through its possible answers: help, ignore, or a countdown that
 * runs out. Each test builds its own RescueWorld and begins the stage with OnBeginTrigger before
 * it touches a button. It then steps time, ends the ad through the scripted network where one was
 * asked for, and reads the view, the stage and the counted completions.
 */
#include <gtest/gtest.h>

#include "gluebound/stages/RescueWorld.h"
#include "platform/ui/UiImage.h"

namespace gluebound {
namespace {

using test::Hazard;
using test::RescueWorld;
using test::ScreensWorld;

TEST(RVStageView, TheCountdownRefusesOnlyWhileHelpWasNotPressed) {
  for (const bool help : {false, true}) {
    SCOPED_TRACE(help ? "help pressed" : "no answer");
    RescueWorld w(Hazard::Press);
    w.stage->OnBeginTrigger();
    EXPECT_EQ(w.view->TextCounter->text, "5");
    w.Seconds(2.5);
    EXPECT_EQ(w.view->TextCounter->text, "3");
    if (help) ScreensWorld::Click(w.view->HelpButton);
    // 2.5 s + 2.6 s = 5.1 s, just past the five seconds. Unanswered, the offer is refused and the
    // stage completes once; with help pressed, the ad's result is still awaited and nothing
    // completes.
    w.Seconds(2.6);
    EXPECT_EQ(w.view->IsViewActive(), help) << "the ad is still on screen";
    EXPECT_EQ(w.completions, help ? 0 : 1);
    if (!help) continue;
    w.network->Finish(true);
    EXPECT_TRUE(w.stage->AgreedToHelp());
    EXPECT_EQ(w.completions, 0);
  }
}

TEST(RVStageView, ProcessingHoldsASecondAfterIgnoreButNotAfterAWatchedAd) {
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "ignored");
    RescueWorld w(Hazard::Coil);
    EXPECT_FALSE(w.view->Processing());
    w.stage->OnBeginTrigger();
    EXPECT_TRUE(w.view->Processing());
    if (watched) {
      ScreensWorld::Click(w.view->HelpButton);
      w.network->Finish(true);
      EXPECT_FALSE(w.view->Processing());
      continue;
    }
    ScreensWorld::Click(w.view->IgnoreButton);
    // 0.9 s and then 1.1 s after the press bracket the one-second hold.
    w.Seconds(0.9);
    EXPECT_TRUE(w.view->Processing());
    w.Seconds(0.2);
    EXPECT_FALSE(w.view->Processing());
  }
}

TEST(RVStageView, ButtonsDoNothingWhileTheAdIsAskedFor) {
  RescueWorld w(Hazard::Press);
  w.stage->OnBeginTrigger();
  ScreensWorld::Click(w.view->HelpButton);
  ScreensWorld::Click(w.view->HelpButton);
  ScreensWorld::Click(w.view->IgnoreButton);
  EXPECT_EQ(w.network->requests, 1);
  EXPECT_EQ(w.completions, 0) << "ignore during the ad refuses nothing";
  EXPECT_EQ(w.heard->calls, (std::vector<std::string>{"enter", "watching"}));
  w.network->Finish(true);
  EXPECT_TRUE(w.stage->AgreedToHelp());
}

TEST(RVStageView, AViewGoneWithItsLevelHearsNoResult) {
  RescueWorld w(Hazard::Press);
  w.stage->OnBeginTrigger();
  ScreensWorld::Click(w.view->HelpButton);
  w.engine.Destroy(&w.view->gameObject());
  // The ad is still pending here. A frame passes so that the view is gone before the result
  // arrives.
  w.Frames(1);
  w.network->Finish(true);
  EXPECT_FALSE(w.stage->AgreedToHelp());
  EXPECT_EQ(w.heard->calls, (std::vector<std::string>{"enter", "watching"}));
}

TEST(RVStageView, TheGlowRisesOverItsTimeOrIsFullAtOnce) {
  struct Case {
    float riseTime;
    float atLeast;  // of the pulse's own strength after a quarter second
  };
  for (const Case c : {Case{5.0f, 0.0f}, Case{0.0f, 1.0f}, Case{-1.0f, 1.0f}}) {
    SCOPED_TRACE(c.riseTime);
    RescueWorld w(Hazard::Press);
    w.view->GlowRiseTime = c.riseTime;
    w.view->GlowPulseFrequency = 0;  // sin 0: the pulse stands at half
    w.stage->OnBeginTrigger();
    w.Seconds(0.25);
    const float full = 0.8f / 2;  // the template's glow alpha, at half pulse
    const float alpha = w.view->Glow->color.a;
    // Full is 0.4. With a rise of 5 s, a quarter second gives 0.4 * 0.25 / 5 = 0.02; a rise of
    // zero or less gives 0.4 straight away.
    if (c.atLeast > 0)
      EXPECT_NEAR(alpha, full, 1e-4f);
    else
      EXPECT_NEAR(alpha, full * 0.25f / 5, 1e-3f);
  }
}

}  // namespace
}  // namespace gluebound
