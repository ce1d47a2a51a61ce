/*
 * Checks the start menu's wider-tape offer, from the rule that picks its levels to the reward
 * landing on the level controller. A press opens an ad request, Finish settles it, and one frame
 * later a watched ad has set hasExtraTapeReward on the level. OfferWorld builds the scene these
 * steps need, and can leave the level controller out to show that a reward then has nowhere to go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "gluebound/level/LevelController.h"
#include "gluebound/ui/BumpOnClick.h"
#include "gluebound/ui/ExtraTapeWidthButton.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiImage.h"
#include "ScreensWorld.h"

namespace gluebound {
namespace {

TEST(ExtraTapeWidthButton, OffersFromItsFirstLevelOnLevelsWhoseRemainderIsNotOne) {
  struct Case {
    std::int32_t level, minLevel, freq;
    bool offered;
  };
  // A level is offered when it is at least minLevel and level % freq is not 1. So 5 fails on the
  // minimum, 7 % 2 = 1 fails on the remainder and 8 % 2 = 0 passes. A zero freq needs its own
  // path, since a remainder by zero is undefined in C++. With a negative freq the remainder takes
  // the level's sign, so 1 % -3 is 1 and there is no offer. INT_MAX is odd, which gives 1 as well.
  const Case cases[] = {
      {5, 6, 2, false}, {6, 6, 2, true}, {7, 6, 2, false}, {8, 6, 2, true},  // the default keys
      {7, 6, 3, false}, {8, 6, 3, true},                                       // 7 % 3 is 1
      {6, 0, 0, true},  {1, 0, 0, false},                                      // freq 0: the level itself
      {1, 0, -1, true}, {9, 0, -1, true},                                      // freq -1: always 0
      {1, 0, -3, false}, {8, 0, INT_MIN, true}, {INT_MAX, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.minLevel << " " << c.freq);
    EXPECT_EQ(ExtraTapeWidthButton::Offers(c.level, c.minLevel, c.freq), c.offered);
  }
}

/// The shipped screens and the wider-tape offer at the start menu of `level`, with a level
/// controller in the level scene.
struct OfferWorld : test::ScreensWorld {
  explicit OfferWorld(int level, bool levelController = true) : ScreensWorld(level) {
    gb::Instantiate("templates/ui/ExtraTapeWidth.json");
    offer = View<ExtraTapeWidthButton>();
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and can't be
    // used in a constructor.
    EXPECT_NE(offer, nullptr);
    EXPECT_TRUE(RunUntil(GameState::StartMenu));
    if (levelController) {
      // Created after the start menu is reached, so that the active scene is the level's own and
      // the controller lives there.
      controllerObject = engine.CreateGameObject("LevelController", engine.scenes().GetActiveScene());
      level_ = controllerObject->AddComponent<LevelController>();
    }
    Frames(1);
  }
  bool Shown() const { return offer->view->activeSelf(); }
  /// A press on the button, as the canvas delivers it.
  void Press() const { Click(offer->img->gameObject().GetComponent<gb::UiButton>()); }
  ExtraTapeWidthButton* offer = nullptr;
  gb::GameObject* controllerObject = nullptr;
  // Stays null when the world is built without a level controller, so such a test must not read
  // it.
  LevelController* level_ = nullptr;
};

TEST(ExtraTapeWidthButton, WithTheDefaultKeysLevelSevenHasNoOfferAndLevelFiveNever) {
  // Level 5 is below the minimum of 6, and level 7 is above it but 7 % 2 is 1.
  for (int level : {5, 7}) {
    OfferWorld w(level);
    EXPECT_FALSE(w.Shown()) << level;
  }
}

TEST(ExtraTapeWidthButton, AWatchedAdThickensThisLevelsTapesAndLaterPressesDoNothing) {
  OfferWorld w(8);
  ASSERT_TRUE(w.Shown());
  EXPECT_TRUE(w.offer->imgRv->gameObject().activeSelf());
  EXPECT_FALSE(w.offer->imgChecked->gameObject().activeSelf());
  // A reference to the live list, not a copy.
  const auto& events = w.ctx.analytics->events;
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const gb::AnalyticsEvent& e) {
    return e.id.find("Double Tape Width") != std::string::npos;
  })) << "suggested";
  BumpOnClick* bump = w.offer->img->gameObject().GetComponent<BumpOnClick>();
  ASSERT_NE(bump, nullptr);
  EXPECT_TRUE(bump->enabled());

  w.Press();
  EXPECT_EQ(w.network->requests, 1);
  EXPECT_TRUE(w.offer->pending());
  EXPECT_FALSE(bump->enabled());
  // The log length stands in for "nothing happened": a press that is ignored must not add even one
  // line.
  const std::size_t lines = w.log.Lines().size();
  w.Press();  // while its request waits: not even the click
  EXPECT_EQ(w.network->requests, 1);
  EXPECT_EQ(w.log.Lines().size(), lines);
  // A press alone grants nothing; the flag waits for the video's result.
  EXPECT_FALSE(w.level_->hasExtraTapeReward);

  w.network->Finish(true);
  w.Frames(1);
  EXPECT_TRUE(w.offer->userRewarded());
  EXPECT_TRUE(w.level_->hasExtraTapeReward);
  EXPECT_TRUE(w.offer->fx->activeSelf());
  EXPECT_FALSE(w.offer->imgRv->gameObject().activeSelf());
  EXPECT_TRUE(w.offer->imgChecked->gameObject().activeSelf());

  const std::size_t linesAfter = w.log.Lines().size();
  w.Press();  // after the reward
  EXPECT_EQ(w.network->requests, 1);
  EXPECT_EQ(w.log.Lines().size(), linesAfter);
  // The offer belongs to the start menu, so it goes once play begins, even after a reward.
  w.controller->BeginGame();
  w.Frames(1);
  EXPECT_FALSE(w.Shown());
}

TEST(ExtraTapeWidthButton, AVideoClosedEarlyLeavesTheOfferForAnotherPress) {
  OfferWorld w(6);
  w.Press();
  // The early close must clear the pending request. If it stayed, the second press would be
  // swallowed and the count would remain at 1.
  w.network->Finish(false);
  w.Frames(1);
  EXPECT_FALSE(w.offer->userRewarded());
  EXPECT_FALSE(w.level_->hasExtraTapeReward);
  EXPECT_TRUE(w.Shown());
  w.Press();
  EXPECT_EQ(w.network->requests, 2);
}

TEST(ExtraTapeWidthButton, WithoutAnAdOrALevelControllerNothingIsGranted) {
  OfferWorld w(8, /*levelController=*/false);
  // TakeReward returns false for two reasons in this test: here no ad has been watched, and at the
  // end the reward is there but no level can receive it.
  EXPECT_FALSE(w.offer->TakeReward()) << "no reward yet";
  w.network->available = false;
  w.Press();
  EXPECT_EQ(w.network->requests, 0);
  // A press that opened no request must leave nothing pending, or the next press would be ignored.
  EXPECT_FALSE(w.offer->pending());
  w.network->available = true;
  w.Press();
  w.network->Finish(true);
  w.Frames(1);
  EXPECT_TRUE(w.offer->userRewarded());
  EXPECT_FALSE(w.offer->TakeReward()) << "no level controller";
}

}  // namespace
}  // namespace gluebound
