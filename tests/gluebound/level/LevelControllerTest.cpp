/*
 * Drives a level controller frame by frame through LevelWorld and checks what the finger, the
 * stages and the end of the game do to tapes and to the game's state. The world's constructor
 * already runs one frame, so the level is awake when a test gets it; Play must then come before a
 * press can take a tape. Press, DragTo and Release run frames of 1/60 second themselves, so the
 * timing checks count those frames too. The world's counters are fed by the level's own events and
 * are compared with the tapes the level and the engine hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gluebound/tape/TapeConfig.h"
#include "gluebound/level/LevelWorld.h"
#include "gluebound/stages/StageRV.h"
#include "gluebound/ui/RVStageView.h"
#include "platform/scene/Instantiate.h"
#include "platform/math/MathEx.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace gluebound {
namespace {

using test::LevelWorld;

// The pixel (270, 480), which the camera at the origin sees straight ahead along +z, so a tape
// taken here has a world x and y of 0.
constexpr glm::vec2 kMiddle = glm::vec2(LevelWorld::kScreen) / 2.0f;

TEST(LevelController, APressTakesATapeOnlyInPlayAndOnlyWhenNoneIsHeldAndAReleaseThrowsOrDropsIt) {
  struct Case {
    const char* name;
    std::function<void(LevelWorld&)> script;
    // Totals over the whole script. A thrown or cancelled tape was created first, so created minus
    // the other two leaves the one in hand: 3 - 2 - 0 = 1 in the last case.
    int created, thrown, canceled;
    bool heldAtEnd;
  };
  const Case cases[] = {
      {"a press on the start menu takes nothing", [](LevelWorld& w) { w.ThrowOne(); }, 0, 0, 0, false},
      {"the press that begins the game is no throw",
       [](LevelWorld& w) {
         // Play was not called, so this press meets the start menu and the start panel begins the
         // game in the same frame. The long drag after it must not turn that press into a throw.
         w.Press(kMiddle);
         w.DragTo(kMiddle + glm::vec2(200, 0), 3);
         w.Release();
       },
       0, 0, 0, false},
      {"a drag long enough is thrown on release",
       [](LevelWorld& w) {
         w.Play();
         w.ThrowOne();
       },
       1, 1, 0, false},
      {"a tape released before it is ready is dropped",
       [](LevelWorld& w) {
         w.Play();
         w.Press(kMiddle);
         // The finger does not move in these frames, so the drag length stays 0 and the release
         // finds the tape not ready.
         w.Frames(3);
         w.Release();
       },
       1, 0, 1, false},
      {"a second press while one is held takes nothing",
       [](LevelWorld& w) {
         w.Play();
         w.Press(kMiddle);
         // No Release comes between the two presses, so the pointer goes down again while the
         // first tape is still in hand.
         w.Press(kMiddle + glm::vec2(50, 0));
       },
       1, 0, 0, true},
      {"a press on a shown screen's button is the button's",
       [](LevelWorld& w) {
         w.Play();
         gb::GameObject* screen = w.engine.CreateGameObject("Screen");
         screen->AddComponent<gb::Canvas>();
         gb::GameObject* button = w.engine.CreateGameObject("Button");
         button->transform().SetParent(&screen->transform(), false);
         auto* rect = button->AddComponent<gb::UiRect>();
         rect->anchorMin = rect->anchorMax = {0.5f, 0.9f};
         rect->sizeDelta = {400, 200};
         button->AddComponent<gb::UiImage>();
         gb::UiButton* b = button->AddComponent<gb::UiButton>();
         // The button's anchor point in pixels, (270, 864), well away from the middle where
         // ThrowOne presses.
         const glm::vec2 onButton(LevelWorld::kScreen.x * 0.5f, LevelWorld::kScreen.y * 0.9f);
         w.ThrowOne();  // the middle of the screen, beside it
         w.Press(onButton);
         w.Release();
         // The same pixel is pressed again with only this flag changed, which gives the second
         // tape: two created, one thrown, one in hand.
         b->interactable = false;
         w.Press(onButton);  // switched off, it takes no press: the level does
       },
       2, 1, 0, true},
      {"each throw makes room for the next press",
       [](LevelWorld& w) {
         w.Play();
         w.ThrowOne();
         w.ThrowOne();
         w.Press(kMiddle);
       },
       3, 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelWorld w;
    c.script(w);
    EXPECT_EQ(w.created, c.created);
    EXPECT_EQ(w.level->totalTapes(), c.created);
    EXPECT_EQ(w.thrown, c.thrown);
    EXPECT_EQ(w.canceled, c.canceled);
    EXPECT_EQ(w.level->currentTape() != nullptr, c.heldAtEnd);
    // A tape dropped by the script gets a frame to leave the engine before the search. Thrown
    // tapes are still in the scene, so they are counted along with the held one.
    w.Frames(1);
    EXPECT_EQ(static_cast<int>(w.engine.FindObjectsOfType<Tape>().size()), c.created - c.canceled)
        << "a dropped tape is destroyed";
  }
}

TEST(LevelController, WhileARescueOfferIsUpAHeldTapeFliesAtOnceAndPressesTakeNothing) {
  test::LevelParts parts;
  // The boot hook runs before the level controller is made, so the offer already exists when the
  // controller looks for it.
  parts.boot = [](gb::Engine&) { gb::Instantiate("templates/ui/RescueOffer.json"); };
  LevelWorld w(parts);
  RVStageView* offer = w.engine.FindObjectOfType<RVStageView>(/*includeInactive=*/true);
  ASSERT_EQ(w.level->rvStageView.Get(), offer);
  w.Play();
  w.Press(kMiddle);
  ASSERT_NE(w.level->currentTape(), nullptr);
  // No Release is sent: showing the offer must end the hold by itself, and the tape flies although
  // it was never dragged to a size.
  offer->Show(w.engine.CreateGameObject("Rescue")->AddComponent<StageRV>());
  w.Frames(1);
  EXPECT_EQ(w.thrown, 1) << "thrown, ready or not";
  EXPECT_EQ(w.level->currentTape(), nullptr);
  w.Release();
  w.ThrowOne();
  EXPECT_EQ(w.created, 1) << "the finger is the offer's";
  offer->Hide();
  // 50 frames are 0.83 s, so the press in frame 51 still falls within the second. That gesture
  // takes 5 frames and the 20 below bring the total to 75, or 1.25 s, so the last press falls
  // outside it.
  w.Frames(50);
  w.ThrowOne();
  EXPECT_EQ(w.created, 1) << "still the offer's for a second after it hid";
  w.Frames(20);
  w.ThrowOne();
  EXPECT_EQ(w.created, 2);
}

TEST(LevelController, ATapeTakenFollowsThePointerOnThePlaneAtItsDepthAndIsThrownFromCloser) {
  LevelWorld w;
  w.Play();
  w.Press(kMiddle);
  Tape* tape = w.level->currentTape();
  ASSERT_NE(tape, nullptr);
  EXPECT_EQ(tape->total(), 1);
  EXPECT_EQ(&tape->transform().parent()->gameObject(), &w.player->gameObject());
  EXPECT_NEAR(glm::distance(tape->transform().position(), glm::vec3(0, 0, 10)), 0, 1e-3f)
      << "the screen's middle at the visual depth";
  EXPECT_EQ(tape->worldSizeX(), 0) << "the press frame sizes to 0, below the minimum: no size yet";

  w.DragTo(kMiddle + glm::vec2(150, 0), 3);
  // The width is the world distance between press and finger on the plane 10 units ahead. The
  // config's maximum caps it, so the check takes whichever is smaller.
  const float expected = glm::distance(w.camera->ScreenToWorldPoint({kMiddle + glm::vec2(150, 0), 10}),
                                       w.camera->ScreenToWorldPoint({kMiddle, 10}));
  EXPECT_NEAR(tape->worldSizeX(), std::min(expected, tape->Config->MaxWidth()), 1e-4f);

  // Read while the tape is still in hand, because the release detaches it from the player and
  // sends it off.
  const glm::vec3 direction = tape->GetDirection(*w.camera);
  w.Release();
  EXPECT_TRUE(tape->IsThrown());
  EXPECT_EQ(tape->transform().parent(), nullptr);
  // Release ran a single frame and the clock has not moved since, so the throw's time must equal
  // the current one.
  EXPECT_FLOAT_EQ(w.player->lastTapThrowTime(), static_cast<float>(w.engine.time().timeSinceLevelLoad()))
      << "the player reacts to the throw";
  // A dot product above 0.9 means within about 26 degrees of straight ahead.
  EXPECT_GT(glm::dot(direction, glm::vec3(0, 0, 1)), 0.9f);
}

TEST(LevelController, TheTapeTurnsToTheDragAngleOnTheScreen) {
  struct Case {
    const char* name;
    glm::vec2 drag;
    float z;
  };
  for (const Case& c : {Case{"right", {120, 0}, 0}, Case{"up", {0, 120}, 90}, Case{"left", {-120, 0}, 180},
                        Case{"down", {0, -120}, 270}, Case{"up and right", {80, 80}, 45}}) {
    SCOPED_TRACE(c.name);
    LevelWorld w;
    w.Play();
    w.Press(kMiddle);
    w.DragTo(kMiddle + c.drag);
    const glm::vec3 euler = w.level->currentTape()->transform().eulerAngles();
    // The remainder folds the difference into -180 to 180, so angles a full turn apart agree: -90
    // against 270 gives -360, which folds to 0.
    EXPECT_NEAR(std::remainder(euler.z - c.z, 360.0f), 0, 0.01f);
    EXPECT_NEAR(std::remainder(euler.x, 360.0f), 0, 0.01f) << "it faces away from the camera";
    EXPECT_NEAR(std::remainder(euler.y, 360.0f), 0, 0.01f);
  }
}

TEST(LevelController, FourStagesCountAQuarterEachAndTheLastWinsOneSecondLater) {
  LevelWorld w({.stageCount = 4});
  w.Play();
  std::vector<float> progress;
  // No frame runs between a stage's events and the checks, so the player's state and the progress
  // must change within the event call itself.
  for (test::ScriptedStage* stage : w.stages) {
    stage->OnBeginTrigger();
    EXPECT_EQ(w.player->state(), Player::State::Stage);
    stage->Finish();
    progress.push_back(w.model.Progress);
    if (stage != w.stages.back()) {
      EXPECT_EQ(w.player->state(), Player::State::PendingMove);
    }
    w.Frames(1);
  }
  // Quarters are exact in binary, so comparing the floats for equality holds.
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(w.stageOrdinals, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(w.player->state(), Player::State::Complete);
  EXPECT_TRUE(w.level->isGameOver());

  // The last completion came between two frames, one frame ago.
  const double lastCompletion = w.engine.time().time - LevelWorld::kFrame;
  double wonAt = -1;
  w.model.StateChangedEvent.Subscribe([&] { wonAt = w.engine.time().time; });
  // One frame has passed since the last completion; these 53 and the 5 of ThrowOne make 59, or
  // 0.983 s, just short of the second. The 5 frames further down make 64, or 1.067 s, just past
  // it.
  w.Frames(53);
  w.ThrowOne();
  EXPECT_EQ(w.thrown, 1) << "the finishing second still throws";
  EXPECT_EQ(w.model.State, GameState::Game);
  EXPECT_FALSE(w.level->gameOverWithDelay());
  w.Frames(5);
  EXPECT_EQ(w.model.State, GameState::LevelCompleted);
  EXPECT_TRUE(w.level->gameOverWithDelay());
  EXPECT_EQ(w.model.Level, 1);
  EXPECT_GE(wonAt - lastCompletion, 1.0 - 1e-6);
  // The victory is noticed on a frame, so it may come up to one frame after the full second; 1e-6
  // absorbs rounding.
  EXPECT_LE(wonAt - lastCompletion, 1.0 + LevelWorld::kFrame + 1e-6);
}

TEST(LevelController, AStageClearedAheadLeavesThePlayerInTheFightItIsIn) {
  struct Case {
    const char* name;
    int fighting;  // stage the player fights, -1 none
    int cleared;
    Player::State then;
  };
  for (const Case& c : {Case{"the stage fought", 0, 0, Player::State::PendingMove},
                        Case{"a stage ahead while fighting", 0, 1, Player::State::Stage},
                        Case{"a stage ahead while walking", -1, 1, Player::State::PendingMove}}) {
    SCOPED_TRACE(c.name);
    LevelWorld w({.stageCount = 3});
    w.Play();
    if (c.fighting >= 0) w.stages[c.fighting]->OnBeginTrigger();
    w.stages[c.cleared]->Finish();
    EXPECT_EQ(w.player->state(), c.then);
    EXPECT_FLOAT_EQ(w.model.Progress, 1.0f / 3);
    // The number reported counts completions, not positions in the level: clearing stages[1] first
    // still reports 0.
    EXPECT_EQ(w.stageOrdinals, (std::vector<int>{0}));
  }
  // The stage fought then ends the fight, and the early one still counts toward the victory.
  LevelWorld w({.stageCount = 2});
  w.Play();
  w.stages[0]->OnBeginTrigger();
  w.stages[1]->Finish();
  w.stages[0]->Finish();
  EXPECT_EQ(w.player->state(), Player::State::Complete);
  EXPECT_TRUE(w.level->isGameOver());
}

TEST(LevelController, ABeginningStageRetiresTheTapesThrownBeforeButNotTheOneInHand) {
  LevelWorld w({.stageCount = 2});
  w.Play();
  w.ThrowOne();
  w.ThrowOne();
  std::vector<Tape*> thrown;
  // The pointers are collected while both tapes exist. After the destruction below only thrown[1]
  // may be used.
  for (const gb::Ref<Tape>& t : w.level->tapesOnCurrentStage()) thrown.push_back(t.Get());
  w.engine.Destroy(&thrown[0]->gameObject());
  w.Press(kMiddle);
  Tape* held = w.level->currentTape();

  // Of the destroyed, the thrown and the held tape, the list must be left with the last two, and
  // only the thrown one marked to go once out of sight.
  w.stages[1]->OnBeginTrigger();
  EXPECT_TRUE(thrown[1]->DestroyOnUnvisible);
  EXPECT_FALSE(held->DestroyOnUnvisible) << "the tape in hand stays under the finger";
  EXPECT_EQ(w.level->tapesOnCurrentStage().size(), 2u) << "the gone tape leaves the list, the others stay";
  w.DragTo(kMiddle + glm::vec2(200, 0), 3);
  w.Release();
  EXPECT_EQ(w.thrown, 3);
}

TEST(LevelController, ATapeHeldWhenTheVictoryIsReportedIsThrownWhenReadyElseDropped) {
  struct Case {
    const char* name;
    int dragPixels;
    int thrown, canceled;
  };
  for (const Case& c : {Case{"ready", 200, 1, 0}, Case{"not ready", 0, 0, 0}}) {
    SCOPED_TRACE(c.name);
    LevelWorld w;
    w.Play();
    w.stages[0]->Finish();
    // These 50 frames, the press and the drag use 52 of the finishing second's 60, so the tape is
    // taken while that is still allowed and is in hand when the second ends.
    w.Frames(50);
    w.Press(kMiddle);
    w.DragTo(kMiddle + glm::vec2(static_cast<float>(c.dragPixels), 0));
    // Stops on the very frame that raises the flag, before the held tape is dealt with; a fixed
    // count could step past that state. The limit reaches frame 72, well beyond the second, and
    // ends the loop if the flag never comes.
    for (int i = 0; i < 20 && !w.level->gameOverWithDelay(); ++i) w.Frames(1);
    ASSERT_TRUE(w.level->gameOverWithDelay());
    ASSERT_NE(w.level->currentTape(), nullptr) << "still held: the end reaches it in the next frame";
    w.Frames(1);
    EXPECT_EQ(w.model.State, GameState::LevelCompleted);
    EXPECT_EQ(w.level->currentTape(), nullptr);
    EXPECT_EQ(w.thrown, c.thrown);
    EXPECT_EQ(w.canceled, c.canceled) << "dropped at the end, not cancelled by the user";
    w.Frames(1);
    EXPECT_EQ(static_cast<int>(w.engine.FindObjectsOfType<Tape>().size()), c.thrown);

    // Letting go first makes the next one a fresh press, so the old hold cannot be why it takes
    // nothing.
    w.Release();
    w.Press(kMiddle);
    EXPECT_EQ(w.created, 1) << "input is over";
  }
}

TEST(LevelController, ThePlayersDeathIsADefeatAtOnceEvenInTheFinishingSecond) {
  for (bool finishing : {false, true}) {
    SCOPED_TRACE(finishing ? "finishing" : "playing");
    LevelWorld w;
    w.Play();
    if (finishing) w.stages[0]->Finish();
    // 10 frames are a sixth of a second, inside the finishing second. The 60 after the hit bring
    // the total to 70, past the moment the victory was due.
    w.Frames(10);
    w.player->Hit();
    // No frame runs after the hit, so the defeat has to be set within the call.
    EXPECT_EQ(w.model.State, GameState::LevelFailed);
    w.Frames(60);
    EXPECT_EQ(w.model.State, GameState::LevelFailed) << "the late victory changes nothing";
    EXPECT_EQ(w.model.Level, 0);
    w.Press(kMiddle);
    EXPECT_EQ(w.created, 0) << "the dead throw nothing";
  }
}

TEST(LevelController, TheRemoteShadowSwitchTurnsTheSunsShadowsOffWhenTheLevelWakes) {
  for (bool shadows : {true, false}) {
    SCOPED_TRACE(shadows ? "on" : "off");
    // The world loads this before it makes the level controller, so the value is in place when the
    // level wakes.
    LevelWorld w({.remote = shadows ? R"({"B_RR_SHADOWS": true})" : R"({"B_RR_SHADOWS": false})"});
    EXPECT_EQ(w.sun->shadows, shadows);
  }
}

TEST(LevelController, ALevelWithoutPlayerPathOrStageSaysSoAndStillPlaysAndEnds) {
  LevelWorld w({.stageCount = 0, .player = false, .path = false});
  // Taken before play starts, so these are the errors of waking up; each defect must be reported
  // exactly once.
  const std::vector<std::string> errors = w.log.Texts(gb::LogLevel::Error);
  for (const char* missing : {"has no Player", "has no path", "has no Stage"})
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.find(missing) != std::string::npos; }),
              1)
        << missing;

  w.Play();
  w.ThrowOne();
  EXPECT_EQ(w.thrown, 1) << "tapes still fly, from the world's root";
  // With no stage to complete and no player to hit, the test has to end the game through the
  // controller.
  w.game->FinishLevel(false, 1);
  EXPECT_EQ(w.model.State, GameState::LevelFailed);
}

}  // namespace
}  // namespace gluebound
