/*
 * Plays a gun stage from its trigger through the unlock screen to its completion, with the gun
 * claimed, declined, already owned or impossible to offer. GunStage adds the stage to a
 * ScreensWorld level and counts its completions. The checks stand just before and just after each
 * delay.
 */
#include <gtest/gtest.h>

#include "gluebound/ui/ScreensWorld.h"
#include "gluebound/stages/StageGun.h"

namespace gluebound {
namespace {

using test::ScreensWorld;

// A gun stage in the level, its pick-up beside it.
struct GunStage {
  StageGun* stage = nullptr;
  gb::GameObject* pickUp = nullptr;
  int completions = 0;
  // The callback holds this object's address, so a GunStage must stay where it was made and not be
  // copied or moved.
  gb::ScopedSubscription<Stage*> completed;

  // A null item is allowed and stands for a stage whose gun was never set.
  GunStage(ScreensWorld& w, ItemModel* item) {
    pickUp = w.engine.CreateGameObject("PowerUp");
    stage = AddConfigured<StageGun>(w.engine, "StageGun", [&](StageGun& s) {
      s.item = item;
      s.powerUp = pickUp;
    });
    completed = stage->OnCompleteEvent.SubscribeScoped([this](Stage*) { ++completions; });
  }
};

TEST(StageGun, OffersTheGunAndCompletesHalfASecondAfterTheScreenCloses) {
  for (const bool claim : {true, false}) {
    SCOPED_TRACE(claim ? "claimed" : "declined");
    ScreensWorld w(4);
    w.Play();
    GunStage gun(w, w.stageGun);
    w.Frames(1);
    EXPECT_FALSE(gun.stage->ShowConfetti);
    gun.stage->OnBeginTrigger();
    GunUnlockView* screen = w.View<GunUnlockView>();
    w.Seconds(0.4);
    EXPECT_FALSE(screen->IsViewActive()) << "the offer waits half a second";
    w.Seconds(0.2);
    ASSERT_TRUE(screen->IsViewActive());
    // Showing the offer already unlocks the gun, whatever the answer. Buying it is separate and
    // takes the claim and a finished ad.
    EXPECT_TRUE(w.stageGun->IsUnlocked());
    EXPECT_EQ(screen->current, w.stageGun);
    if (claim) {
      ScreensWorld::Click(screen->ClaimButton);
      w.network->Finish(true);
    } else {
      ScreensWorld::Click(screen->NoButton);
    }
    EXPECT_FALSE(screen->IsViewActive());
    EXPECT_EQ(w.model.State, GameState::Game) << "no level change";
    EXPECT_EQ(w.stageGun->IsPurchased, claim);
    // Counted from the closing of the screen: nothing at 0.4 s, complete by 0.6 s.
    w.Seconds(0.4);
    EXPECT_EQ(gun.completions, 0);
    w.Seconds(0.2);
    EXPECT_EQ(gun.completions, 1);
    // A claimed gun takes its pick-up away, while a declined one leaves it standing.
    EXPECT_EQ(gun.pickUp->activeSelf(), !claim);
  }
}

TEST(StageGun, AnOwnedGunHidesItsPickUpAndCompletesAsItBegins) {
  ScreensWorld w(4);
  // Set before the stage exists, so the pick-up is already hidden after the first frame.
  w.stageGun->IsPurchased = true;
  w.Play();
  GunStage gun(w, w.stageGun);
  w.Frames(1);
  EXPECT_FALSE(gun.pickUp->activeSelf());
  gun.stage->OnBeginTrigger();
  // No time passes after the trigger, so an owned gun skips both half-second waits.
  EXPECT_EQ(gun.completions, 1);
  EXPECT_FALSE(w.View<GunUnlockView>()->IsViewActive());
}

TEST(StageGun, WithoutAScreenOrAnItemItLogsAndCompletesAfterHalfASecond) {
  for (const bool noScreen : {true, false}) {
    SCOPED_TRACE(noScreen ? "no screen" : "no item");
    ScreensWorld w(4);
    if (noScreen) w.engine.Destroy(&w.View<GunUnlockView>()->gameObject());
    w.Play();
    GunStage gun(w, noScreen ? w.stageGun : nullptr);
    w.Frames(1);
    gun.stage->OnBeginTrigger();
    // Completion falls between 0.9 and 1.1 s after the trigger. That fits the half second before
    // the offer followed by the half second before completing.
    w.Seconds(0.9);
    EXPECT_EQ(gun.completions, 0);
    w.Seconds(0.2);
    EXPECT_EQ(gun.completions, 1);
    EXPECT_TRUE(w.log.Contains("StageGun")) << "the missing part is named";
  }
}

}  // namespace
}  // namespace gluebound
