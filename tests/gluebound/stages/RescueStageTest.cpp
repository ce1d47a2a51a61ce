/*
 * Plays the shipped press, chainsaw and coil rescue stages from the player's arrival to the
 * victim's thanks, through offer, ad and counted tapes. RescueWorld builds the running level.
 * OnBeginTrigger opens the offer, a click or the countdown answers it, and network->Finish ends
 * the ad. Glue then hands bodies and a tape straight to the hazard's listener, so no tape is
 * simulated. The results are read from the completion count, the recorded listener calls, the
 * analytics events and the hazard's position. Tapes count after the ad has finished, so tests of
 * snaps go through the offer first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gluebound/props/Destroyable.h"
#include "gluebound/shop/CoinsSpawner.h"
#include "gluebound/stages/RescueWorld.h"
#include "gluebound/ui/SpeechBubble.h"
#include "platform/core/Transform.h"

namespace gluebound {
namespace {

using test::Hazard;
using test::RescueWorld;
using test::ScreensWorld;

// Tests that loop over hazards read this list. A new Hazard must be added here by hand, and to the
// switches in RescueWorld, or those loops pass it by.
constexpr Hazard kHazards[] = {Hazard::Press, Hazard::Chainsaw, Hazard::Coil};

// AdShown and AdFailed differ only in what Finish reports. HelpWithoutAd clicks the same button
// with the network unavailable, and Countdown clicks nothing and lets time refuse.
enum class Answer { AdShown, HelpWithoutAd, AdFailed, Ignore, Countdown };

const char* AnswerName(Answer a) {
  switch (a) {
    case Answer::AdShown: return "ad shown";
    case Answer::HelpWithoutAd: return "help without an ad";
    case Answer::AdFailed: return "ad failed";
    case Answer::Ignore: return "ignore";
    case Answer::Countdown: return "countdown";
  }
  // Reached only by a value outside the enum. Without a default case, the compiler can warn when a
  // new answer is left out of the switch.
  return "?";
}

// Every hazard with every answer: when the stage completes, whether the victim pays and the level
// cheers, the "Rv Level" events, and the hazard held still while the ad plays.
TEST(RescueStage, EachAnswerToEachHazard) {
  const Answer answers[] = {Answer::AdShown, Answer::HelpWithoutAd, Answer::AdFailed, Answer::Ignore, Answer::Countdown};
  for (const Hazard hazard : kHazards)
    for (const Answer answer : answers) {
      SCOPED_TRACE(std::string(test::HazardName(hazard)) + ", " + AnswerName(answer));
      RescueWorld w(hazard);
      w.stage->OnBeginTrigger();
      // A failed ASSERT returns from the test function, so it ends the remaining hazard and answer
      // pairs too, not just this one.
      ASSERT_TRUE(w.view->IsViewActive()) << "the offer shows as the player arrives";
      EXPECT_EQ(w.victim->SpeechBubble->TextField->text, Victim::kHelpText);
      w.Seconds(1);
      // Switched off once the offer is already open, so this covers a network lost between the
      // offer and the click.
      if (answer == Answer::HelpWithoutAd) w.network->available = false;
      if (answer == Answer::AdShown || answer == Answer::AdFailed || answer == Answer::HelpWithoutAd) {
        ScreensWorld::Click(w.view->HelpButton);
        // Measured after the click, so that the movement of the first second does not count
        // against the hold.
        const glm::vec3 before = w.HazardAt();
        w.Seconds(2);
        EXPECT_LT(glm::distance(w.HazardAt(), before), 1e-4f) << "the hazard holds still while the ad plays";
        // Standing still could also be chance for a body moved by physics. Being kinematic shows
        // that it is really held.
        if (hazard == Hazard::Coil) {
          EXPECT_TRUE(w.BodyNamed("Coil")->isKinematic());
        }
        if (hazard == Hazard::Chainsaw) {
          EXPECT_TRUE(w.FirstBalloon()->gameObject().GetComponent<gb::Rigidbody>()->isKinematic());
        }
      }
      if (answer == Answer::AdShown) w.network->Finish(true);
      if (answer == Answer::AdFailed) w.network->Finish(false);
      if (answer == Answer::Ignore) ScreensWorld::Click(w.view->IgnoreButton);
      // With the second waited above, this makes 5.1 s since the offer opened, by which time the
      // countdown must have refused.
      if (answer == Answer::Countdown) w.Seconds(4.1);

      if (answer == Answer::HelpWithoutAd) {
        // Kept as the game has it: nothing more happens until the player turns the offer down.
        w.Seconds(6);
        // About 9 s have passed since the offer opened (1 + 2 + 6), well beyond the 5.1 s that are
        // enough for an untouched offer to be refused.
        EXPECT_TRUE(w.view->IsViewActive()) << "the countdown no longer refuses";
        EXPECT_EQ(w.completions, 0);
        ScreensWorld::Click(w.view->IgnoreButton);
      }
      if (answer != Answer::AdShown) {
        using Calls = std::vector<std::string>;
        // The order matters. After a failed ad the refusal completes the stage before "watched" is
        // heard, while without an ad "watched" never comes.
        const Calls heard = answer == Answer::AdFailed        ? Calls{"enter", "watching", "refused", "complete", "watched"}
                            : answer == Answer::HelpWithoutAd ? Calls{"enter", "watching", "refused", "complete"}
                                                              : Calls{"enter", "refused", "complete"};
        EXPECT_EQ(w.heard->calls, heard);
        EXPECT_EQ(w.completions, 1) << "a refusal completes the stage at once";
        EXPECT_FALSE(w.view->IsViewActive());
        // Longer than the 6 s a thank-you takes, so a second completion, late coins or confetti
        // would show up here.
        w.Seconds(8);
        EXPECT_EQ(w.completions, 1);
        EXPECT_FALSE(w.ConfettiPlayed());
        EXPECT_EQ(w.Coins(), 0);
        EXPECT_FALSE(w.victim->Thanked());
        EXPECT_TRUE(w.RvEvents().empty());
        // What follows is for a shown ad alone, the one answer that leads to a rescue.
        continue;
      }
      EXPECT_FALSE(w.view->IsViewActive());
      // The 4 is RescueWorld's default saved level. The start event is sent once the ad has been
      // seen, as refusals leave the list empty.
      EXPECT_EQ(w.RvEvents(), std::vector<std::string>{"Rv Level 4 start"});
      const glm::vec3 resumed = w.HazardAt();
      w.Seconds(1);
      EXPECT_GT(glm::distance(w.HazardAt(), resumed), 1e-3f) << "the hazard goes on after the ad";
      // Each index is a new tape, since tapes are told apart by their slot's address. TapeNo has
      // 16 slots and throws beyond them, which limits how far a template's SnapsToStop may grow.
      for (int i = 0; i < w.SnapsToStop(); ++i) w.Snap(i);
      EXPECT_EQ(w.completions, 0) << "the victim thanks first";
      EXPECT_EQ(w.RvEvents(), (std::vector<std::string>{"Rv Level 4 start", "Rv Level 4 complete"}));
      const glm::vec3 stopped = w.HazardAt();
      w.Seconds(3);
      EXPECT_LT(glm::distance(w.HazardAt(), stopped), hazard == Hazard::Coil ? 0.05f : 1e-4f) << "stopped";
      EXPECT_EQ(w.victim->SpeechBubble->TextField->text, Victim::kThanksText);
      EXPECT_GT(w.Coins(), 0) << "the victim's coins";
      // The last snap was half a second before the wait above: 6 s after it, the stage completes.
      w.Seconds(2.4);
      // The last Snap waited 0.5 s itself, so this is 0.5 + 3 + 2.4 = 5.9 s after the final tape.
      // The next 0.2 s reach 6.1 s, which puts the completion between the two.
      EXPECT_EQ(w.completions, 0);
      w.Seconds(0.2);
      EXPECT_EQ(w.completions, 1);
      EXPECT_TRUE(w.ConfettiPlayed());
      w.Seconds(7);
      EXPECT_EQ(w.completions, 1);
      EXPECT_EQ(w.RvEvents().size(), 2u);
      // "complete" is heard when the hazard stops, about 6 s before OnCompleteEvent raises the
      // completion count.
      EXPECT_EQ(w.heard->calls, (std::vector<std::string>{"enter", "watching", "agreed", "watched", "complete"}))
          << "the thank-you's end completes the stage without telling anyone again";
    }
}

TEST(RescueStage, PressSlowsBySnapsAndCountsEachTapeOnceOnItsHead) {
  RescueWorld w(Hazard::Press);
  PressRV* press = w.Press();
  gb::Rigidbody* head = w.BodyNamed("Head");
  gb::Rigidbody* post = w.BodyNamed("Post");
  w.stage->OnBeginTrigger();
  w.network->available = true;
  ScreensWorld::Click(w.view->HelpButton);
  w.network->Finish(true);
  // snapsAfter is the running total and not the gain of one row, so the rows depend on their
  // order. waitBlink lets half a second pass before the next row.
  struct Case {
    const char* what;
    std::vector<gb::Rigidbody*> bodies;
    int tape;
    bool waitBlink;
    int snapsAfter;
  };
  // The total runs 1, 1, 1, 1, 2, 2, 3, 4. Tape 0 counts once however often it is attached, tapes
  // 1 and 2 fail because they hold just one of head and post, and tape 4 is lost because it
  // follows tape 3 with no time between.
  const Case cases[] = {
      {"head and post", {head, post}, 0, true, 1},
      {"the same tape again", {head, post}, 0, true, 1},
      {"the head alone", {head}, 1, true, 1},
      {"the post alone", {post, w.BodyNamed("Beam")}, 2, true, 1},
      {"a new tape", {post, head}, 3, false, 2},
      {"a new tape during the blink", {head, post}, 4, true, 2},
      {"a third", {head, post}, 5, true, 3},
      {"a fourth", {head, post}, 6, true, 4},
  };
  for (const Case& c : cases) {
    w.Glue(c.tape, c.bodies);
    EXPECT_EQ(press->snaps(), c.snapsAfter) << c.what;
    if (c.waitBlink) w.Seconds(0.5);
  }
  // Each counted tape takes one fifth of the speed: 1 - 4/5 = 0.2.
  EXPECT_FLOAT_EQ(press->Rate(), 0.2f) << "the fourth of five leaves a fifth of the speed";
  const float y0 = head->transform().localPosition().y;
  w.Seconds(1);
  const float moved = y0 - head->transform().localPosition().y;
  // MoveEase 7 is InQuad, so check the rate through the time the press has been going instead.
  EXPECT_GT(moved, 0.0f);
  // Tape 7 is unused so far and the blink has passed, so it counts as the fifth and stops the
  // press.
  w.Snap(7);
  EXPECT_EQ(press->snaps(), 5);
  EXPECT_FALSE(press->active());
  // Stopping the hazard does not complete the stage yet. It stays pending while the victim gives
  // thanks.
  EXPECT_TRUE(w.stage->PendingComplete());
  const float y1 = head->transform().localPosition().y;
  // A new tape on the right bodies, with the blink over, so nothing but the stopped press can turn
  // it down.
  w.Glue(8, {head, post});
  w.Seconds(1);
  EXPECT_EQ(press->snaps(), 5) << "a stopped press counts no more";
  EXPECT_FLOAT_EQ(head->transform().localPosition().y, y1);
}

TEST(RescueStage, PressBeforeTheStageAndDuringTheAdCountsNothing) {
  RescueWorld w(Hazard::Press);
  // These bodies would count on a running press, so the refusal must come from the stage not
  // having begun.
  w.Glue(0, w.CountingBodies());
  EXPECT_EQ(w.Press()->snaps(), 0) << "before the stage begins";
  w.stage->OnBeginTrigger();
  ScreensWorld::Click(w.view->HelpButton);
  // Uses another tape number, so that a zero here cannot be explained by the tape having been seen
  // before.
  w.Glue(1, w.CountingBodies());
  EXPECT_EQ(w.Press()->snaps(), 0) << "during the ad";
}

TEST(RescueStage, ChainsawCountsOnlyABalloonGluedToItsStopBodies) {
  RescueWorld w(Hazard::Chainsaw);
  auto* stage = static_cast<ChainsawStageRV*>(w.stage);
  gb::Rigidbody* balloon = w.FirstBalloon()->gameObject().GetComponent<gb::Rigidbody>();
  gb::Rigidbody* saw = w.BodyNamed("ChainSaw");
  w.stage->OnBeginTrigger();
  ScreensWorld::Click(w.view->HelpButton);
  w.network->Finish(true);
  w.Glue(0, {balloon, w.BodyNamed("Upright")});
  // The counterpart of the tape above: the saw is a stop body, but no balloon is held with it.
  w.Glue(1, {saw, w.BodyNamed("Bench")});
  EXPECT_EQ(stage->snaps(), 0) << "a balloon without a stop body, a stop body without a balloon";
  w.Glue(2, {saw, balloon});
  EXPECT_EQ(stage->snaps(), 1);
  // One snap takes a 1/SnapsToStop share of the full speed. With five snaps to stop, for example,
  // 0.8 would be left.
  EXPECT_NEAR(stage->ChainSaw->Speed, 1.0f - 1.0f / static_cast<float>(stage->SnapsToStop), 1e-6f);
}

TEST(RescueStage, AStoppedCoilHoldsAndItsCratesNoLongerBreak) {
  RescueWorld w(Hazard::Coil);
  gb::Rigidbody* coil = w.BodyNamed("Coil");
  EXPECT_TRUE(coil->isKinematic()) << "held until the player arrives";
  w.stage->OnBeginTrigger();
  EXPECT_FALSE(coil->isKinematic());
  ScreensWorld::Click(w.view->HelpButton);
  w.network->Finish(true);
  // Read after the ad and before any tape, as the starting point for the one unit of drag that a
  // counted snap adds.
  const float drag = coil->drag;
  w.Glue(0, {coil, w.BodyNamed("Ramp")});
  EXPECT_EQ(static_cast<CoilStageRV*>(w.stage)->snaps(), 0) << "the ramp is no stop body";
  w.Snap(1);
  EXPECT_FLOAT_EQ(coil->drag, drag + 1);
  // Tape 1 has already counted, so tapes 2 to SnapsToStop bring the total to exactly the number
  // that stops the coil.
  for (int i = 2; i <= w.SnapsToStop(); ++i) w.Snap(i);
  EXPECT_TRUE(coil->isKinematic());
  for (const Destroyable* crate : w.stage->gameObject().GetComponentsInChildren<Destroyable>(true))
    EXPECT_FALSE(crate->IsEnabled);
}

TEST(RescueStage, TheVictimThanksOnceWhateverCompletesTheStageAgain) {
  RescueWorld w(Hazard::Press);
  w.stage->OnBeginTrigger();
  ScreensWorld::Click(w.view->HelpButton);
  w.network->Finish(true);
  for (int i = 0; i < w.SnapsToStop(); ++i) w.Snap(i);
  // A second stop, then a refusal: the rescue is pending already.
  w.Press()->OnNeutralized.Raise();
  w.stage->PlayerRefusedToHelp();
  w.Seconds(8);
  // Two stops and a refusal all reach the stage, yet OnCompleteEvent is raised a single time.
  EXPECT_EQ(w.completions, 1);
  EXPECT_EQ(std::count(w.heard->calls.begin(), w.heard->calls.end(), "complete"), 2)
      << "the stop, then the second stop while pending; nothing once complete";
  // A spawner that may burst again shows a second thank-you.
  w.victim->gameObject().GetComponent<CoinsSpawner>()->SingleItem = false;
  // Counted after SingleItem is cleared. The spawner would now allow another burst, so an
  // unchanged count shows that the victim itself gives thanks once.
  const int coins = w.Coins();
  w.victim->OnStageComplete(w.stage);
  w.Seconds(3);
  EXPECT_EQ(w.Coins(), coins) << "one burst of coins";
  EXPECT_EQ(w.RvEvents().size(), 2u);
}

TEST(RescueStage, HintsShowAfterTheAdAndIgnoreReleasesInTheirFirstSecond) {
  RescueWorld w(Hazard::Coil);
  gb::GameObject* hint = w.stage->AttentionBubbles.at(0).Get();
  EXPECT_FALSE(hint->activeSelf());
  w.stage->OnBeginTrigger();
  ScreensWorld::Click(w.view->HelpButton);
  w.network->Finish(true);
  EXPECT_TRUE(hint->activeSelf());
  // Input is queued by frame number: the press comes on the next frame and the release two frames
  // later, so the four frames below play both.
  w.ctx.input.Press(w.engine.time().frameCount + 1, {500, 500});
  w.ctx.input.Release(w.engine.time().frameCount + 3);
  w.Frames(4);
  EXPECT_TRUE(hint->activeSelf()) << "a release in the first second";
  // Moves past the first second after the hint appeared, so the same press and release now hide
  // it.
  w.Seconds(1);
  w.ctx.input.Press(w.engine.time().frameCount + 1, {500, 500});
  w.ctx.input.Release(w.engine.time().frameCount + 3);
  w.Frames(4);
  EXPECT_FALSE(hint->activeSelf());
}

// RescueWorld wakes its stage in the constructor, too early to change the field first, so this
// test builds its own holder. The stage corrects the value as it wakes, before any trigger.
TEST(RescueStage, SnapsToStopBelowOneIsLoggedAndTakenAsOne) {
  for (const Hazard hazard : kHazards) {
    SCOPED_TRACE(test::HazardName(hazard));
    gb::test::TestContext ctx;
    gb::LogCapture log;
    ctx.engine.scenes().SetAssetRoot(gb::test::SourcePath("assets"));
    // Set before creation, as a scene file would: made under an inactive object, woken after.
    gb::GameObject* holder = ctx.engine.CreateGameObject("Holder");
    holder->SetActive(false);
    gb::GameObject* again = gb::Instantiate(RescueWorld::TemplateOf(hazard), &holder->transform());
    ASSERT_NE(again, nullptr);
    // Points into the component itself, so the value read after waking is the corrected one. The
    // searches through children pass true because the holder is still inactive.
    int* snaps = nullptr;
    if (hazard == Hazard::Press) snaps = &again->GetComponentInChildren<PressRV>(true)->SnapsToStop;
    if (hazard == Hazard::Chainsaw) snaps = &again->GetComponent<ChainsawStageRV>()->SnapsToStop;
    if (hazard == Hazard::Coil) snaps = &again->GetComponent<CoilStageRV>()->SnapsToStop;
    *snaps = 0;
    // Drops the lines logged while the template was made, so that the warning must come from
    // waking.
    log.Clear();
    holder->SetActive(true);
    EXPECT_EQ(*snaps, 1);
    EXPECT_TRUE(log.Contains("SnapsToStop 0 is below 1")) << (log.Lines().empty() ? "" : log.Lines().front().text);
  }
}

TEST(RescueStage, ARescueWithoutVictimOrHazardIsRefusedAsItBegins) {
  struct Case {
    Hazard hazard;
    const char* remove;  // object name
    const char* missing;
  };
  const Case cases[] = {
      {Hazard::Press, "Victim", "no Victim beneath it"},
      {Hazard::Press, "Press", "no PressRV beneath it"},
      {Hazard::Chainsaw, "ChainSaw", "no ChainSaw set"},
      {Hazard::Coil, "Coil", "no Coil set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    RescueWorld w(c.hazard);
    // Names are matched beneath this stage alone, so an object of the same name elsewhere in the
    // level is kept. w.victim was fetched earlier and must not be used once the Victim is gone.
    for (gb::GameObject* o : w.engine.AllObjects())
      if (o->name() == c.remove && o->transform().IsChildOf(&w.stage->transform())) w.engine.Destroy(o);
    w.Frames(1);
    EXPECT_EQ(w.stage->Missing(), c.missing);
    w.log.Clear();
    w.stage->OnBeginTrigger();
    EXPECT_TRUE(w.log.Contains(c.missing));
    // The stage completes inside OnBeginTrigger, with no offer and no frame in between, so a
    // broken rescue does not hold up the level.
    EXPECT_EQ(w.completions, 1);
    EXPECT_FALSE(w.view->IsViewActive()) << "nothing to offer";
  }
}

}  // namespace
}  // namespace gluebound
