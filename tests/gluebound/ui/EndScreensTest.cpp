/*
 * Drives the end-of-level screens through a ScreensWorld: a test wins or fails a level, presses
 * the buttons and checks the game state, the coins, the item flags and the analytics events. A
 * press on a rewarded button opens a request on the ad network, and the outcome comes when the
 * test calls Finish, with true for a watched video and false for one closed early. That gap lets a
 * test press again, or move the level on, while the video still runs. Tweens and routines advance
 * with the engine's frames, so their outcome is checked after Frames, Seconds or RunUntil.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gluebound/ui/ScreensWorld.h"
#include "gluebound/shop/UiCoin.h"
#include "platform/analytics/RecordingAnalyticsBackend.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace gluebound {
namespace {

using test::ScreensWorld;

// How many design events with this id the analytics SDK received, and the value of the last.
int Events(const ScreensWorld& w, const std::string& id, float* value = nullptr) {
  int n = 0;
  for (const gb::AnalyticsEvent& e : w.ctx.analytics->events)
    if (e.kind == gb::AnalyticsEvent::Kind::Design && e.id == id) {
      // `value` is written on a match alone: a matching event that carries no value gives -1,
      // while no match at all leaves the caller's variable as it was.
      ++n;
      if (value) *value = e.value.value_or(-1);
    }
  return n;
}

TEST(VictoryView, TheFourVictoriesShowTheirTitleCoinsButtonsAndUnlockFill) {
  struct Case {
    const char* name;
    int level;     // the won level's index
    int coins;     // LevelMoney
    int progress;  // the track tape's progress before the victory
    const char* title;
    // Claim stands alone, while extra comes together with the No button. Both are false when the
    // item completes, because the unlock screen takes over from there.
    bool claim, extra;
    float fillAfter;
    bool offersExtraCoins;  // the "Extra Coins" suggestion event
    int flying;             // coin pictures in the burst
  };
  // A victory adds 25 to the track tape, so 60 ends at a fill of 0.85, and 80 would reach 105 but
  // stops at 100, a fill of 1.0. The row without coins still expects 10 pictures in the burst and
  // a suggestion event; only the first level has neither.
  const Case cases[] = {
      {"first level", 0, 12, 0, "WIN!", true, false, 0.25f, false, 0},
      {"no coins", 3, 0, 0, "LEVEL 3", true, false, 0.25f, true, 10},
      {"a later level", 4, 35, 60, "LEVEL 4", false, true, 0.85f, true, 20},
      {"the item completes", 4, 35, 80, "LEVEL 4", false, false, 1.0f, false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreensWorld w(c.level);
    // The progress has to be set before Win, since the victory adds its 25 to whatever is stored
    // at that moment.
    w.trackTape->UnlockProgress = c.progress;
    w.Win(c.coins);
    VictoryView* victory = w.View<VictoryView>();
    ASSERT_TRUE(victory->IsViewActive());
    EXPECT_EQ(ScreensWorld::Text(victory->LevelText), c.title);
    EXPECT_EQ(ScreensWorld::Text(victory->MulText), "GET X3");
    // Checked before any further frame is run, so the stored progress cannot depend on the fill
    // animation: a player who leaves early keeps the full 25.
    EXPECT_EQ(w.trackTape->UnlockProgress, c.progress + 25 > 100 ? 100 : c.progress + 25) << "saved at once";
    w.Seconds(0.3);
    EXPECT_EQ(ScreensWorld::Shown(victory->ClaimButton), c.claim) << "the buttons are live from the start";
    EXPECT_EQ(ScreensWorld::Shown(victory->ExtraButton), c.extra);
    EXPECT_EQ(ScreensWorld::Shown(victory->NoButton), c.extra);
    std::size_t flying = 0;
    // The coin pictures come and go, so the count is sampled after every frame and the peak is
    // kept. A single look at the end could miss the burst.
    for (int i = 0; i < 180; ++i) {
      w.Frames(1);
      flying = std::max(flying, w.engine.FindObjectsOfType<UiCoin>().size());
    }
    EXPECT_EQ(flying, static_cast<std::size_t>(c.flying));
    EXPECT_EQ(ScreensWorld::Text(victory->LevelMoneyText), VictoryView::CoinText(static_cast<float>(c.coins)));
    EXPECT_EQ(victory->shownCoins(), static_cast<float>(c.coins));
    EXPECT_EQ(victory->LevelMoneyText->gameObject().activeSelf(), c.level >= 1) << "no coin text after the first level";
    EXPECT_NEAR(victory->UnlockImage->fillAmount, c.fillAfter, 1e-4f);
    float value = -1;
    // The event carries the won level's index as its value, for example 3 in the row without
    // coins. `value` starts at -1, so an index can't pass by accident.
    EXPECT_EQ(Events(w, "Rewarded:Extra Coins:Suggested", &value), c.offersExtraCoins ? 1 : 0);
    if (c.offersExtraCoins) {
      EXPECT_EQ(value, static_cast<float>(c.level));
    }
    // A full fill hands the screen on: the routine asks for ItemUnlocked, which shows the unlock
    // screen with the track tape and hides the victory screen. A partial fill leaves the state at
    // LevelCompleted until a button is pressed.
    if (c.fillAfter == 1.0f) {
      EXPECT_EQ(w.model.State, GameState::ItemUnlocked);
      // `current` is the item on offer, so it must be the very tape whose progress was just
      // filled.
      UnlockView* unlock = w.View<UnlockView>();
      EXPECT_TRUE(unlock->IsViewActive());
      EXPECT_EQ(unlock->current, w.trackTape);
      EXPECT_FALSE(victory->IsViewActive());
    } else {
      EXPECT_EQ(w.model.State, GameState::LevelCompleted);
    }
  }
}

TEST(VictoryView, AContinueBeforeTheUnlockEndsTheRoutineSoTheNextLevelIsNotTakenOver) {
  // 80 plus 25 fills the item, so this victory's routine is one that would end in ItemUnlocked if
  // nothing stopped it.
  ScreensWorld w(4);
  w.trackTape->UnlockProgress = 80;
  w.Win(35);
  VictoryView* victory = w.View<VictoryView>();
  // The fill is full and the shake about to start: the routine waits its last half second.
  for (int i = 0; i < 600 && victory->UnlockImage->fillAmount < 1.0f; ++i) w.Frames(1);
  // The state must still be LevelCompleted here. If the unlock had already happened, the continue
  // below would test nothing.
  w.Frames(3);
  ASSERT_EQ(w.model.State, GameState::LevelCompleted);
  // The continue the player reached for (through the game controller, as the screen's continue does).
  w.controller->NextLevel(true);
  ASSERT_TRUE(w.RunUntil(GameState::StartMenu, 120));
  // Far longer than the half second the routine had left, so a routine that outlived its screen
  // would have shown itself by now.
  w.Seconds(4);
  EXPECT_EQ(w.model.State, GameState::StartMenu) << "no ItemUnlocked over the next level";
  EXPECT_FALSE(w.log.Contains("Unlock")) << "the routine asked for no unlock once its screen was gone";
  EXPECT_FALSE(victory->IsViewActive());
  EXPECT_FALSE(w.View<UnlockView>()->IsViewActive());
}

TEST(VictoryView, TheCountUpReadsItsTargetOnceAndLateCoinsDoNotMoveIt) {
  ScreensWorld w(2);
  w.Win(20);
  VictoryView* victory = w.View<VictoryView>();
  w.Frames(5);
  // Arrives while the count-up is running. A target read again on each frame would end at 27
  // instead of 20.
  w.model.AddLevelMoney(7);  // a coin still flying when the level ended
  w.Seconds(2);
  EXPECT_EQ(victory->shownCoins(), 20.0f);
  EXPECT_EQ(ScreensWorld::Text(victory->LevelMoneyText), VictoryView::CoinText(20));
}

TEST(VictoryView, WithoutAnUnlockScreenTheCompletedItemGoesOnAsADecline) {
  ScreensWorld w(4);
  w.trackTape->UnlockProgress = 80;
  // Removed before the win, so the routine finds no unlock screen when the fill completes. The
  // game must not get stuck in a state that no screen answers.
  w.engine.Destroy(&w.View<UnlockView>()->gameObject());
  w.Frames(1);
  w.Win(35);
  w.Seconds(4);
  EXPECT_NE(w.model.State, GameState::ItemUnlocked);
  EXPECT_TRUE(w.RunUntil(GameState::StartMenu, 120)) << "the next level loads";
  // The level index moves from 4 to 5 without a press, and the item stays unowned because nobody
  // claimed it.
  EXPECT_EQ(w.model.Level, 5);
  EXPECT_FALSE(w.trackTape->IsPurchased);
}

TEST(VictoryView, AMultiplyPressTakesTheScreenAndIsPaidOnceWhenWatched) {
  ScreensWorld w(3);
  w.Win(10);
  VictoryView* victory = w.View<VictoryView>();
  w.Seconds(3);
  // Read after the count-up, when the level's own 10 coins are already in. The reward adds the
  // other two shares, 2 x 10 = 20, which makes 30 in all.
  const int credited = w.model.Money;
  ScreensWorld::Click(victory->ExtraButton);
  // The second press falls while the first request is open, so it must neither start another video
  // nor pay twice.
  ScreensWorld::Click(victory->ExtraButton);
  ScreensWorld::Click(victory->NoButton);  // ignored while the video runs
  EXPECT_EQ(w.network->requests, 1);
  EXPECT_EQ(w.model.State, GameState::LevelCompleted);
  w.network->Finish(true);
  // The network can report the close separately after the reward. That late false must not take
  // the coins back or start a second continue.
  w.network->Finish(false);  // the close after the reward
  EXPECT_EQ(w.model.Money, credited + 20) << "three times the level's coins in all";
  EXPECT_TRUE(w.RunUntil(GameState::StartMenu, 120));
  EXPECT_EQ(w.model.Level, 4);
}

TEST(VictoryView, AMultiplyPressWithoutAnAdDoesNothingAndLeavesTheOtherButtonsLive) {
  ScreensWorld w(3);
  w.network->available = false;
  w.Win(10);
  VictoryView* victory = w.View<VictoryView>();
  w.Seconds(3);
  // With no ad to show, the press must not lock the screen, or the player could never leave it
  // through the No button.
  ScreensWorld::Click(victory->ExtraButton);
  EXPECT_EQ(w.network->requests, 0);
  EXPECT_EQ(w.model.State, GameState::LevelCompleted);
  ScreensWorld::Click(victory->NoButton);
  ScreensWorld::Click(victory->NoButton);
  EXPECT_TRUE(w.RunUntil(GameState::StartMenu, 120));
  EXPECT_EQ(w.model.Level, 4) << "one load for two presses";
}

TEST(UnlockView, AClaimOwnsTheItemAndADeclinedItemIsNeverOfferedAgain) {
  for (const bool claim : {true, false}) {
    SCOPED_TRACE(claim ? "claim" : "decline");
    ScreensWorld w(4);
    w.trackTape->UnlockProgress = 80;
    w.Win(35);
    w.Seconds(4);
    UnlockView* unlock = w.View<UnlockView>();
    ASSERT_TRUE(unlock->IsViewActive());
    EXPECT_EQ(unlock->UnlockImage->sprite, w.trackTape->UnlockFull);
    // One suggestion per showing, with the item's name as part of the event id.
    EXPECT_EQ(Events(w, "Rewarded:Unlock:StarTape:Suggested"), 1);
    if (claim) {
      ScreensWorld::Click(unlock->ClaimButton);
      w.network->Finish(true);
    } else {
      ScreensWorld::Click(unlock->NoButton);
    }
    EXPECT_TRUE(w.RunUntil(GameState::StartMenu, 120));
    EXPECT_EQ(w.trackTape->IsPurchased, claim);
    // The mark is set after a claim and after a decline alike. It is separate from ownership, and
    // it is what keeps a declined item from coming back.
    EXPECT_TRUE(w.trackTape->UnlockSuggested);
    // A later ItemUnlocked has nothing of this item to show.
    w.controller->BeginGame();
    w.controller->FinishLevel(true, 1);
    ASSERT_TRUE(w.RunUntil(GameState::LevelCompleted));
    // Called by hand, because the item is used up and this victory would not ask for it.
    w.controller->ItemUnlocked();
    EXPECT_FALSE(unlock->IsViewActive());
  }
}

TEST(UnlockView, TheGunUnlockScreenNeverShowsItselfAndHidesOnAnyStateChange) {
  ScreensWorld w(4);
  GunUnlockView* gun = w.View<GunUnlockView>();
  w.stageGun->UnlockProgress = 100;  // unlocked, not owned: what an after-victory screen would offer
  w.Win(10);
  w.controller->ItemUnlocked();
  EXPECT_FALSE(gun->IsViewActive()) << "only its caller shows it";
  // The caller names the gun first and then calls Show, which makes it the item on offer.
  gun->unlock = w.stageGun;
  gun->Show();
  EXPECT_TRUE(gun->IsViewActive());
  // Any state change will do; loading the next level is just the simplest one to cause.
  w.controller->NextLevel(false);
  w.Frames(1);
  EXPECT_FALSE(gun->IsViewActive());
}

TEST(UnlockView, ACollectedGunUnlocksItsItemAndShowsTheGunOffer) {
  ScreensWorld w(2);
  w.Play();
  // Looked up by interface, as a collected gun in the level needs no knowledge of the class behind
  // it.
  IGunUnlock* unlock = w.engine.FindObjectOfType<IGunUnlock>();
  ASSERT_NE(unlock, nullptr);
  EXPECT_FALSE(unlock->UnlockGun(w.trackTape->Id)) << "a tape is no gun";
  EXPECT_FALSE(unlock->UnlockGun("00000000-0000-4000-8000-00000000ffff"));
  EXPECT_TRUE(unlock->UnlockGun(w.stageGun->Id));
  // Unlocked and purchased are different things: collecting the gun makes it available, and owning
  // it still takes the offer shown below.
  EXPECT_TRUE(w.stageGun->IsUnlocked());
  EXPECT_FALSE(w.stageGun->IsPurchased);
  EXPECT_TRUE(unlock->ShowGunUnlocked(w.stageGun->Id));
  GunUnlockView* gun = w.View<GunUnlockView>();
  EXPECT_TRUE(gun->IsViewActive());
  EXPECT_EQ(gun->current, w.stageGun);
}

TEST(LoseView, ReviveWatchedSkipsTheLevelAndAnEarlyCloseLeavesTheScreenForRetry) {
  ScreensWorld w(6);
  w.Play();
  w.controller->FinishLevel(false, 1);
  ASSERT_TRUE(w.RunUntil(GameState::LevelFailed));
  LoseView* lose = w.View<LoseView>();
  ASSERT_TRUE(lose->IsViewActive());
  EXPECT_EQ(ScreensWorld::Text(lose->LevelText), "LEVEL 6");
  float value = -1;
  EXPECT_EQ(Events(w, "Rewarded:Revive:Suggested", &value), 1);
  EXPECT_EQ(value, 6.0f);

  ScreensWorld::Click(lose->ReviveButton);
  // Closed without a reward: the state stays LevelFailed and the screen must accept a second
  // press, so its pending mark has to be cleared on failure too.
  w.network->Finish(false);
  w.Frames(2);
  EXPECT_EQ(w.model.State, GameState::LevelFailed) << "no skip without the reward";
  EXPECT_TRUE(lose->IsViewActive());

  ScreensWorld::Click(lose->ReviveButton);
  EXPECT_EQ(w.network->requests, 2) << "the screen takes a press again";
  w.network->Finish(true);
  ASSERT_TRUE(w.RunUntil(GameState::StartMenu, 120));
  EXPECT_EQ(w.model.Level, 7) << "the next level index, not the failed one";
}

TEST(LoseView, AResultAfterTheScreenHidIsDropped) {
  ScreensWorld w(6);
  w.Play();
  w.controller->FinishLevel(false, 1);
  ASSERT_TRUE(w.RunUntil(GameState::LevelFailed));
  LoseView* lose = w.View<LoseView>();
  ScreensWorld::Click(lose->ReviveButton);
  // Hides the lose screen while its request is open. The reward that follows belongs to a screen
  // that is gone, and acting on it would skip from level 6 to 7.
  w.controller->RestartLevel(false);  // the level moves on while the video runs
  ASSERT_TRUE(w.RunUntil(GameState::StartMenu, 120));
  w.network->Finish(true);
  w.Frames(2);
  EXPECT_EQ(w.model.Level, 6) << "a stale reward skips nothing";
  EXPECT_EQ(w.model.State, GameState::StartMenu);
}

}  // namespace
}  // namespace gluebound
